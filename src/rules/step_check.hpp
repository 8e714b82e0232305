// Checking a step of a proof that the student did not make in this session: one read from a
// proof file. A step is accepted only when the program would have taken it: an axiom the axiom
// test recognises, or a rule of the task's language level applied to the conclusion, with some
// formula, term or choice of the rule's dialogue, that gives exactly the premises stored.
#pragma once

#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "rules/definitions.hpp"

namespace rules {

using base::Text;

/// Whether conclusion, rule name and premises (premiseCount of them, in order) form a step the
/// program would have made in a task of this language level and these arities: "**" with no
/// premises (an open sequent), an axiom with its own name, or a rule step of the level with the
/// premises it builds. The texts must be sequents the text operations take apart (a proof file's
/// are checked for it as they are read); one that is not makes no step.
bool IsRuleStep(const Text<80>& conclusion, const Text<2>& ruleName, const Text<80>* premises,
                int premiseCount, LanguageLevel level, const formula::Arities& arities);

}  // namespace rules
