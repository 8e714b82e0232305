#include "rules/step_check.hpp"

#include "base/cp437.hpp"
#include "formula/text_ops.hpp"
#include "rules/axioms.hpp"
#include "rules/equality.hpp"
#include "rules/menu.hpp"
#include "rules/premises.hpp"
#include "rules/rule_table.hpp"
#include "rules/step_common.hpp"

namespace rules {
namespace {

constexpr int kLineLength = 80;

// The premises the rule builds from the conclusion with the step's parameters are the stored
// ones, character for character.
bool GivesPremises(RuleKind kind, const Text<80>& conclusion, RuleApplication step,
                   const Text<80>* premises, int count) {
  Text<255> built[2];
  if (!FormRulePremises(kind, conclusion, step, built[0], built[1])) return false;
  for (int i = 0; i < count; ++i)
    if (built[i].Length() > kLineLength || !(built[i] == premises[i])) return false;
  return true;
}

// The formula a parameter of the rule stands for, read back from the premise that holds it as
// its succedent.
Text<80> SuccedentOf(const Text<80>& premise) {
  return Stripped(formula::Succedent(premise));
}

bool StepOfKind(RuleKind kind, const Text<80>& conclusion, const Text<80>* premises, int count) {
  RuleApplication step;
  if (CheckRuleFitsSequent(kind, conclusion, step).Refused()) return false;
  switch (kind) {
    case RuleKind::ModusPonens:
      step.formulaA = SuccedentOf(premises[0]);
      return ImplicationClash(step.formulaA, conclusion) == ' ' &&
             GivesPremises(kind, conclusion, step, premises, count);
    case RuleKind::NotRight:
      step.formulaB = SuccedentOf(premises[0]);
      return GivesPremises(kind, conclusion, step, premises, count);
    case RuleKind::ForAllLeft:
    case RuleKind::ExistsRight:
      for (Byte term = 'a'; term <= 'z'; ++term) {
        if (!IsTermLetter(term)) continue;
        step.term = term;
        if (CapturedTermPosition(step) == 0 &&
            GivesPremises(kind, conclusion, step, premises, count))
          return true;
      }
      return false;
    case RuleKind::Equality: {
      const Text<80> equation = SuccedentOf(premises[1]);
      if (equation.Length() != 3 || equation[2] != '=') return false;
      step.formulaA = SuccedentOf(premises[0]);
      step.termA = equation[1];
      step.termB = equation[3];
      if (!IsTermLetter(step.termA) || !IsTermLetter(step.termB)) return false;
      const EqualityFit fit = CheckEqualityStep(step.formulaA, step.termA, step.termB,
                                                Stripped(formula::Succedent(conclusion)));
      return fit.message == msg::kNone && GivesPremises(kind, conclusion, step, premises, count);
    }
    case RuleKind::Exchange: {
      // The formula moved: the first one, or one after a comma in front of the last formula.
      const int turnstile = conclusion.Pos(cp437::kTurnstile);
      int lastComma = 0;
      for (int i = 1; i < turnstile; ++i)
        if (IsFormulaComma(conclusion, i)) lastComma = i;
      for (int chosen = 0; chosen < lastComma; ++chosen) {
        if (chosen > 0 && !IsFormulaComma(conclusion, chosen)) continue;
        step.chosenPosition = chosen;
        if (GivesPremises(kind, conclusion, step, premises, count)) return true;
      }
      return false;
    }
    default:
      return GivesPremises(kind, conclusion, step, premises, count);
  }
}

}  // namespace

bool IsRuleStep(const Text<80>& conclusion, const Text<2>& ruleName, const Text<80>* premises,
                int premiseCount, const formula::Arities& arities) {
  if (ruleName == "**") return premiseCount == 0;
  if (ruleName.First() == 'A') {
    Text<2> name;
    return premiseCount == 0 && RecogniseAxiom(conclusion, arities, name) && name == ruleName;
  }
  for (int position = 1; position <= RuleCount(); ++position) {
    const RuleSchema& schema = SchemaAt(position);
    if (schema.ruleName == ruleName && schema.premiseCount == premiseCount &&
        StepOfKind(KindAt(position), conclusion, premises, premiseCount))
      return true;
  }
  return false;
}

}  // namespace rules
