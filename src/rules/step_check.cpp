#include "rules/step_check.hpp"

#include "base/cp437.hpp"
#include "formula/text_ops.hpp"
#include "rules/axioms.hpp"
#include "rules/rule_step.hpp"

namespace rules {
namespace {

// The premises the rule builds from the conclusion with the parameters are the stored ones,
// character for character.
bool GivesPremises(RuleKind kind, const Text<80>& conclusion, const RuleParameters& parameters,
                   const Text<80>* premises, int count) {
  const RulePremises built = PremisesOf(kind, conclusion, parameters);
  if (!built.Ok()) return false;
  for (int i = 0; i < count; ++i)
    if (!(built.texts[static_cast<size_t>(i)] == premises[i])) return false;
  return true;
}

// The formula a parameter of the rule stands for, read back from the premise that holds it as
// its succedent.
Text<80> SuccedentOf(const Text<80>& premise) {
  return Stripped(formula::Succedent(premise));
}

// Whether some value of the rule's parameter gives the stored premises.
bool StepOfKind(RuleKind kind, const Text<80>& conclusion, const Text<80>* premises, int count) {
  RuleParameters p;
  switch (Definition(kind).parameter) {
    case Parameter::kFormulaA:
    case Parameter::kFormulaB:
      p.formula = SuccedentOf(premises[0]);
      return GivesPremises(kind, conclusion, p, premises, count);
    case Parameter::kTerm:
      for (Byte term = 'a'; term <= 'z'; ++term) {
        if (!IsTermLetter(term)) continue;
        p.term = term;
        if (GivesPremises(kind, conclusion, p, premises, count)) return true;
      }
      return false;
    case Parameter::kEqualityTerms: {
      const Text<80> equation = SuccedentOf(premises[1]);
      if (equation.Length() != 3 || equation[2] != '=') return false;
      p.formula = SuccedentOf(premises[0]);
      p.termA = equation[1];
      p.termB = equation[3];
      if (!IsTermLetter(p.termA) || !IsTermLetter(p.termB)) return false;
      return GivesPremises(kind, conclusion, p, premises, count);
    }
    case Parameter::kExchangePosition: {
      // The formula moved: the first one, or one after a comma in front of the last formula.
      const int turnstile = conclusion.Pos(cp437::kTurnstile);
      int lastComma = 0;
      for (int i = 1; i < turnstile; ++i)
        if (IsFormulaComma(conclusion, i)) lastComma = i;
      for (int chosen = 0; chosen < lastComma; ++chosen) {
        if (chosen > 0 && !IsFormulaComma(conclusion, chosen)) continue;
        p.exchangePosition = chosen;
        if (GivesPremises(kind, conclusion, p, premises, count)) return true;
      }
      return false;
    }
    default:
      return GivesPremises(kind, conclusion, p, premises, count);
  }
}

}  // namespace

bool IsRuleStep(const Text<80>& conclusion, const Text<2>& ruleName, const Text<80>* premises,
                int premiseCount, LanguageLevel level, const formula::Arities& arities) {
  if (ruleName == kOpenName) return premiseCount == 0;
  if (IsAxiomName(ruleName)) {
    Text<2> name;
    return premiseCount == 0 && RecogniseAxiom(conclusion, arities, name) && name == ruleName;
  }
  for (RuleKind kind : RulesOfLevel(level)) {
    const RuleDefinition& rule = Definition(kind);
    if (rule.name == ruleName && rule.premiseCount == premiseCount &&
        StepOfKind(kind, conclusion, premises, premiseCount))
      return true;
  }
  return false;
}

}  // namespace rules
