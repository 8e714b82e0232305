// Building the premises of a rule step and hanging them under the current node.
#pragma once

#include "base/text.hpp"
#include "rules/menu.hpp"
#include "rules/rule_table.hpp"

namespace rules {

using base::Text;

/// The premise texts of a rule of the given kind applied to a sequent, with the formulas, terms
/// and choices the step's state holds (the menu and the dialogue fill them; the state's formulas
/// A, B, C, Γ and Δ are completed here). The second premise stays empty for a rule with one.
/// False when the sequent lacks the parts the rule needs. Premises may be longer than a line.
bool FormRulePremises(RuleKind kind, const Text<80>& sequent, RuleApplication& step,
                      Text<255>& first, Text<255>& second);

/// Builds the premises of the selected rule from the current sequent and hangs them under the
/// current node as open leaves. False, with the tree unchanged, when a premise would not fit on
/// a line or the node is at the deepest level; the refusal has been shown. The caller then
/// recomputes the proof status.
bool ApplySelectedRule();

}  // namespace rules
