// Building the premises of a rule step and hanging them under the current node.
#include "console/cp437.hpp"
#include "formula/text_ops.hpp"
#include "rules/apply.hpp"
#include "rules/menu.hpp"
#include "rules/rule_table.hpp"
#include "rules/step_common.hpp"
#include "shell/globals.hpp"
#include "shell/messages.hpp"
#include "shell/writer.hpp"
#include "tasks/status.hpp"
#include "tree/node.hpp"

namespace rules {
namespace {

constexpr int kPremiseTooLong = 39;
constexpr int kLineLength = 80;

// The context Γ: what the rule leaves of the antecedent.
Text<80> ContextOf(int kind, const Text<80>& sequent) {
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  switch (kind) {
    case 2:
    case 5:
    case 11:
    case 13:
    case 15: {
      // Everything in front of the last antecedent formula.
      int lastComma = 0;
      for (int i = 1; i <= turnstile - 2; ++i)
        if (IsFormulaComma(sequent, i)) lastComma = i;
      return sequent.Left(lastComma - 1);
    }
    case 16:
      return sequent.Left(Application.chosenPosition - 1);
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
bool SplitSequent(int kind, const Text<80>& sequent, const Text<80>& succedent) {
  RuleApplication& step = Application;
  switch (kind) {
    case 1:
    case 3:
    case 4:
    case 6: {
      const int p = formula::MainConnectivePos(succedent);
      step.formulaA = succedent.Left(p - 1);
      step.formulaB = succedent.From(p + 1);
      break;
    }
    case 2:
    case 5: {
      const Text<80> last = Stripped(formula::LastAntecedentFormula(sequent));
      const int p = formula::MainConnectivePos(last);
      step.formulaA = last.Left(p - 1);
      step.formulaB = last.From(p + 1);
      break;
    }
    case 7:
      step.formulaB = succedent;
      break;
    case 8:
      step.formulaA = succedent.From(2);
      break;
    case 9:
    case 15:
      step.formulaA = succedent;
      break;
    case 16: {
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
void FormPremises(int kind, Text<255>& p1, Text<255>& p2) {
  const RuleApplication& step = Application;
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
    case 1:
      p1 = g + turnstile + a;
      p2 = g + turnstile + b;
      break;
    case 2:
      p1 = g + sep + a + "," + b + turnstile + c;
      break;
    case 3:
    case 10:
    case 15:
      p1 = g + turnstile + a;
      break;
    case 4:
      p1 = g + turnstile + b;
      break;
    case 5:
      p1 = g + sep + a + turnstile + c;
      p2 = g + sep + b + turnstile + c;
      break;
    case 6:
    case 13:
      p1 = g + sep + a + turnstile + b;
      break;
    case 7:
      p1 = g + turnstile + a;
      p2 = g + turnstile + Operand(a, implication) + implies + Operand(b, implication);
      break;
    case 8:
      p1 = g + sep + a + turnstile + b;
      p2 = g + sep + a + turnstile + negation + Operand(b, binary);
      break;
    case 9:
      p1 = g + turnstile + negation + negation + Operand(a, binary);
      break;
    case 11:
      p1 = g + sep + Instance(a, step.variable, step.term) + turnstile + b;
      break;
    case 12:
      p1 = g + turnstile + Instance(a, step.variable, step.term);
      break;
    case 14:
      p1 = g + turnstile + a;
      p2 = g + turnstile + step.termA + "=" + Text<1>::Of(step.termB);
      break;
    case 16:
      p1 = g + sep + step.delta + "," + a + turnstile + c;
      break;
    default:
      break;
  }
}

}  // namespace

bool ApplySelectedRule() {
  const int kind = KindAt(Application.selected);
  const RuleSchema& schema = SchemaOfKind(kind);
  tree::ProofNode& current = *shell::Current;
  const Text<80> sequent = current.text;
  if (kind == 0 || schema.premiseCount < 1) return false;
  Application.gamma = ContextOf(kind, sequent);
  const Text<80> succedent = Stripped(formula::Succedent(sequent));
  if (!SplitSequent(kind, sequent, succedent)) return false;
  Text<255> premise[2];
  FormPremises(kind, premise[0], premise[1]);
  if (premise[0].Length() > kLineLength || premise[1].Length() > kLineLength) {
    ShowOnMessageRow(shell::Message(kPremiseTooLong));
    shell::Beep();
    shell::WaitKey = shell::ReadKeyPair();
    return false;
  }
  if (!tree::CheckRoomForPremises(current)) return false;
  current.ruleName = schema.ruleName;
  current.premiseCount = schema.premiseCount;
  for (int i = 1; i <= schema.premiseCount && i <= 2; ++i)
    tree::NewPremise(current, i, premise[i - 1]);
  tasks::UpdateProofStatus(shell::Root);
  return true;
}

}  // namespace rules
