// Applying the chosen rule: its premises hung under the current node.
#include "menu/apply.hpp"

#include "menu/menu.hpp"
#include "menu/rule_table.hpp"
#include "rules/rule_step.hpp"
#include "tree/node.hpp"
#include "ui/refusal.hpp"

namespace menu {

// Every test comes before the first write to the current node, which is what keeps the tree
// unchanged on false.
bool ApplySelectedRule(RuleStep& step) {
  const RuleKind kind = step.Kind();
  tree::ProofNode& current = *step.proof.Current;
  const rules::RulePremises premises = rules::PremisesOf(kind, current.text, step.state.parameters);
  ui::StopIfNotAFormula(premises.fault);
  if (premises.refusal.Refused()) {
    ShowRuleRefusal(step, premises.refusal);
    return false;
  }
  if (!premises.built) return false;
  if (!tree::CheckRoomForPremises(step.texts.messages, current)) return false;
  current.ruleName = rules::Definition(kind).name;
  current.premiseCount = static_cast<std::int16_t>(premises.count);
  // Premises are numbered from 1 in the tree but from 0 in the array: with a count of 2, premises
  // 1 and 2 take texts[0] and texts[1].
  for (int i = 1; i <= premises.count; ++i)
    tree::NewPremise(step.proof, current, i, premises.texts[i - 1]);
  return true;
}

}  // namespace menu
