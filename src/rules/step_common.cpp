// Pieces shared by the steps of a rule command.
#include "rules/step_common.hpp"

#include "base/cp437.hpp"
#include "console/screen.hpp"
#include "formula/text_ops.hpp"
#include "tree/node.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace rules {

Text<80> Stripped(const Text<80>& text, int& offset) {
  Text<80> t = text;
  formula::StripOuterParens(t);
  // Parentheses go in pairs, one from each end, so half the lost length was in front: "((A))"
  // shrinks from 5 to 1, offset 2.
  offset = (text.Length() - t.Length()) / 2;
  return t;
}

Text<80> Stripped(const Text<80>& text) {
  int offset = 0;
  return Stripped(text, offset);
}

Byte MainConnectiveOf(const Text<80>& formula) {
  const Text<80> t = Stripped(formula);
  return t.Empty() ? 0 : formula::MainConnective(t);
}

bool IsFormulaComma(const Text<80>& sequent, int pos) {
  // The turnstile is not looked at, so callers must keep pos in front of it.
  return sequent[pos] == ',' && !formula::InsideBrackets(sequent, pos);
}

bool IsTermLetter(Byte c) {
  // The disjunction sign lies inside the letter range and has to be excluded by itself.
  return c >= 'a' && c <= 'z' && c != cp437::kOr;
}

Text<255> ImplicationFormed(const Text<80>& formulaA, const Text<80>& sequent) {
  // Only the succedent gets parentheses here; formulaA is joined as passed. Two 80-character texts
  // plus three signs need more than Text<80>.
  return formulaA + cp437::kImplies + "(" + formula::Succedent(sequent) + ")";
}

Byte ImplicationClash(const Text<80>& formulaA, const Text<80>& sequent) {
  return formula::FreeBoundClash(ImplicationFormed(formulaA, sequent));
}

int CapturedTermPosition(const RuleApplication& step) {
  const Text<80>& scope = step.formulaA;
  // With variable x and term y, "Éy(x=y)" gives 4: x is free there, but a y put in its place would
  // be bound.
  for (int r = 1; r <= scope.Length(); ++r)
    if (scope[r] == step.variable &&
        formula::OccurrenceKind(scope, r, step.variable) == formula::Occurrence::Free &&
        formula::OccurrenceKind(scope, r, step.term) == formula::Occurrence::Bound)
      return r;
  return 0;
}

void ShowOnMessageRow(const Text<80>& text) {
  ui::WriteAt(text, 1, ui::MessageRow, 80, ui::kLightBlue, ui::kBlack);
}

void PlaceCursorInCurrent(int pos) {
  // Positions count from 1, so pos 1 lands on CurrentX itself.
  console::GotoXY(tree::Proof.CurrentX + pos - 1, tree::Proof.CurrentY);
}

}  // namespace rules
