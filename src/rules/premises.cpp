// Building the premises of a rule step and hanging them under the current node.
#include "rules/premises.hpp"

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "formula/text_ops.hpp"
#include "rules/menu.hpp"
#include "rules/rule_table.hpp"
#include "rules/step_common.hpp"
#include "tree/node.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"

namespace rules {
namespace {

using K = RuleKind;

constexpr int kLineLength = 80;

// The context Γ: what the rule leaves of the antecedent.
Text<80> ContextOf(RuleKind kind, const Text<80>& sequent, const RuleApplication& step) {
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  switch (kind) {
    case K::AndLeft:
    case K::OrLeft:
    case K::ForAllLeft:
    case K::ExistsLeft:
    case K::Weakening: {
      // Everything in front of the last antecedent formula.
      int lastComma = 0;
      for (int i = 1; i <= turnstile - 2; ++i)
        if (IsFormulaComma(sequent, i)) lastComma = i;
      return sequent.Left(lastComma - 1);
    }
    case K::Exchange:
      return sequent.Left(step.chosenPosition - 1);
    default:
      return formula::Antecedent(sequent);
  }
}

// A formula that stands as an operand of the connective: enclosed in parentheses when its own
// main connective is one of those given, so that the premise reads as intended.
Text<255> Operand(const Text<80>& formula, const Text<8>& enclosedWhen) {
  if (formula.Empty() || !enclosedWhen.Contains(formula::MainConnective(formula))) return formula;
  return "(" + formula + ")";
}

// A with the term put for every free occurrence of the quantified variable.
Text<80> Instance(const Text<80>& scope, Byte variable, Byte term) {
  Text<80> result = scope;
  for (int i = 1; i <= scope.Length(); ++i)
    if (scope[i] == variable &&
        formula::OccurrenceKind(scope, i, variable) == formula::Occurrence::Free)
      result.Set(i, term);
  return result;
}

// Sets formulas A, B, C (and Δ) of the rule step from the current sequent; false when the
// sequent does not have the parts the rule needs.
bool SplitSequent(RuleKind kind, const Text<80>& sequent, const Text<80>& succedent,
                  RuleApplication& step) {
  switch (kind) {
    case K::AndRight:
    case K::OrRightFirst:
    case K::OrRightSecond:
    case K::ImpliesRight: {
      const int p = formula::MainConnectivePos(succedent);
      step.formulaA = succedent.Left(p - 1);
      step.formulaB = succedent.From(p + 1);
      break;
    }
    case K::AndLeft:
    case K::OrLeft: {
      const Text<80> last = Stripped(formula::LastAntecedentFormula(sequent));
      const int p = formula::MainConnectivePos(last);
      step.formulaA = last.Left(p - 1);
      step.formulaB = last.From(p + 1);
      break;
    }
    case K::ModusPonens:
      step.formulaB = succedent;
      break;
    case K::NotRight:
      step.formulaA = succedent.From(2);
      break;
    case K::DoubleNegation:
    case K::Weakening:
      step.formulaA = succedent;
      break;
    case K::Exchange: {
      const int turnstile = sequent.Pos(cp437::kTurnstile);
      const int chosen = step.chosenPosition;
      int split = 0;
      for (int i = chosen + 2; i <= turnstile - 2 && split == 0; ++i)
        if (IsFormulaComma(sequent, i)) split = i;
      if (split == 0) return false;
      step.formulaA = sequent.Copy(chosen + 1, split - chosen - 1);
      step.delta = sequent.Copy(split + 1, turnstile - split - 1);
      break;
    }
    default:
      // The quantifier rules and R= have their formulas from the menu and the dialogue.
      break;
  }
  step.formulaC = succedent;
  for (Text<80>* f : {&step.formulaA, &step.formulaB, &step.formulaC})
    formula::StripOuterParens(*f);
  return true;
}

// The premise texts of the rule step; P2 stays empty for a rule with one premise.
void FormPremises(RuleKind kind, const RuleApplication& step, Text<255>& p1, Text<255>& p2) {
  const Text<80>& g = step.gamma;
  const Text<80>& a = step.formulaA;
  const Text<80>& b = step.formulaB;
  const Text<80>& c = step.formulaC;
  const Text<1> sep = g.Empty() ? Text<1>() : Text<1>(",");
  const Text<1> turnstile = Text<1>::Of(cp437::kTurnstile);
  const Text<1> negation = Text<1>::Of(cp437::kNot);
  const Text<1> implies = Text<1>::Of(cp437::kImplies);
  const Text<8> binary = Text<8>("&v") + cp437::kImplies;
  const Text<8> implication = Text<8>::Of(cp437::kImplies);
  switch (kind) {
    case K::AndRight:
      p1 = g + turnstile + a;
      p2 = g + turnstile + b;
      break;
    case K::AndLeft:
      p1 = g + sep + a + "," + b + turnstile + c;
      break;
    case K::OrRightFirst:
    case K::ForAllRight:
    case K::Weakening:
      p1 = g + turnstile + a;
      break;
    case K::OrRightSecond:
      p1 = g + turnstile + b;
      break;
    case K::OrLeft:
      p1 = g + sep + a + turnstile + c;
      p2 = g + sep + b + turnstile + c;
      break;
    case K::ImpliesRight:
    case K::ExistsLeft:
      p1 = g + sep + a + turnstile + b;
      break;
    case K::ModusPonens:
      p1 = g + turnstile + a;
      p2 = g + turnstile + Operand(a, implication) + implies + Operand(b, implication);
      break;
    case K::NotRight:
      p1 = g + sep + a + turnstile + b;
      p2 = g + sep + a + turnstile + negation + Operand(b, binary);
      break;
    case K::DoubleNegation:
      p1 = g + turnstile + negation + negation + Operand(a, binary);
      break;
    case K::ForAllLeft:
      p1 = g + sep + Instance(a, step.variable, step.term) + turnstile + b;
      break;
    case K::ExistsRight:
      p1 = g + turnstile + Instance(a, step.variable, step.term);
      break;
    case K::Equality:
      p1 = g + turnstile + a;
      p2 = g + turnstile + step.termA + "=" + Text<1>::Of(step.termB);
      break;
    case K::Exchange:
      p1 = g + sep + step.delta + "," + a + turnstile + c;
      break;
    default:
      break;
  }
}

}  // namespace

bool FormRulePremises(RuleKind kind, const Text<80>& sequent, RuleApplication& step,
                      Text<255>& first, Text<255>& second) {
  first = second = Text<255>();
  if (kind == K::None || SchemaOfKind(kind).premiseCount < 1) return false;
  step.gamma = ContextOf(kind, sequent, step);
  const Text<80> succedent = Stripped(formula::Succedent(sequent));
  if (!SplitSequent(kind, sequent, succedent, step)) return false;
  FormPremises(kind, step, first, second);
  return true;
}

bool ApplySelectedRule() {
  const RuleKind kind = KindAt(Application.selected);
  const RuleSchema& schema = SchemaOfKind(kind);
  tree::ProofNode& current = *tree::Proof.Current;
  Text<255> premise[2];
  if (!FormRulePremises(kind, current.text, Application, premise[0], premise[1])) return false;
  if (premise[0].Length() > kLineLength || premise[1].Length() > kLineLength) {
    ui::ShowRefusal(ui::Message(msg::kPremiseTooLong));
    return false;
  }
  if (!tree::CheckRoomForPremises(current)) return false;
  current.ruleName = schema.ruleName;
  current.premiseCount = schema.premiseCount;
  for (int i = 1; i <= schema.premiseCount && i <= 2; ++i)
    tree::NewPremise(current, i, premise[i - 1]);
  return true;
}

}  // namespace rules
