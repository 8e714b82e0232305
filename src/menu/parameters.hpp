// The parameter dialogue of a rule step: what the chosen rule's premises need beyond its
// conclusion.
#pragma once

#include "menu/menu.hpp"

namespace menu {

/// Completes the rule step: for the exchange rule the student points at the antecedent formula
/// to move; for a rule whose premises hold a formula or a term that its conclusion does not fix,
/// the student types it and the entry is tested. False after Esc or a refusal, which has been
/// shown. Sets the state's ruleAreaChanged when the dialogue wrote over the rule area. F10 while
/// a formula is typed asks the teacher for it.
bool AskRuleParameters(RuleStep& step);

}  // namespace menu
