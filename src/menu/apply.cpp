// Applying the chosen rule: its premises hung under the current node.
#include "menu/apply.hpp"

#include "menu/menu.hpp"
#include "menu/rule_table.hpp"
#include "rules/rule_step.hpp"
#include "tree/node.hpp"
#include "ui/refusal.hpp"

namespace menu {

bool ApplySelectedRule() {
  const RuleKind kind = KindAt(Application.selected);
  tree::ProofNode& current = *tree::Proof.Current;
  const rules::RulePremises step = rules::PremisesOf(kind, current.text, Application.parameters);
  ui::StopIfNotAFormula(step.fault);
  if (step.refusal.Refused()) {
    ShowRuleRefusal(step.refusal);
    return false;
  }
  if (!step.built) return false;
  if (!tree::CheckRoomForPremises(current)) return false;
  current.ruleName = rules::Definition(kind).name;
  current.premiseCount = static_cast<std::int16_t>(step.count);
  for (int i = 1; i <= step.count; ++i) tree::NewPremise(current, i, step.texts[i - 1]);
  return true;
}

}  // namespace menu
