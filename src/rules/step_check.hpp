// Checking a step of a proof that the student did not make in this session: one read from a
// proof file. A step is accepted only when the program would have taken it: an axiom the axiom
// test recognises, or a rule of the current rule table applied to the conclusion, with some
// formula, term or choice of the rule's dialogue, that gives exactly the premises stored.
#pragma once

#include "base/text.hpp"
#include "formula/syntax.hpp"

namespace rules {

using base::Text;

/// Whether conclusion, rule name and premises (premiseCount of them, in order) form a step the
/// program would have made: "**" with no premises (an open sequent), an axiom with its own name,
/// or a rule step of the current rule table with the premises it builds.
bool IsRuleStep(const Text<80>& conclusion, const Text<2>& ruleName, const Text<80>* premises,
                int premiseCount, const formula::Arities& arities);

}  // namespace rules
