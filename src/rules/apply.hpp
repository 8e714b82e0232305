// Applying the chosen rule to the current sequent: the dialogue that asks for what the rule's
// premises need beyond its conclusion, and building the premises under the current node.
#pragma once

namespace rules {

/// Completes the rule step: for the exchange rule the student points at the antecedent formula
/// to move; for a rule whose premises hold a formula or a term that its conclusion does not fix,
/// the student types it and the entry is tested. False after Esc or a refusal, which has been
/// shown. Sets Application.ruleAreaChanged when the dialogue wrote over the rule area.
bool AskRuleParameters();

/// Builds the premises of the selected rule from the current sequent and hangs them under the
/// current node as open leaves, then recomputes the proof status from the root. False, with the
/// tree unchanged, when a premise would not fit on a line or the node is at the deepest level.
bool ApplySelectedRule();

}  // namespace rules
