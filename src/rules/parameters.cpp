// The parameter dialogue of a rule step: the formula to move for the exchange rule, the formulas
// and the term a rule's premises need, and the formula and terms of the equality rule.
#include "rules/parameters.hpp"

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "editor/editor.hpp"
#include "formula/text_ops.hpp"
#include "rules/equality.hpp"
#include "rules/menu.hpp"
#include "rules/rule_table.hpp"
#include "rules/step_common.hpp"
#include "tree/node.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace rules {
namespace {

using console::KeyPress;

// The dialogue's rows once the rule area has made room: the editors' key line on row 5 (their
// mode label on row 6), formulas A, B and C on rows 8 to 10, the term on row 8. R= types its
// formula on row 8 and its terms on row 9.
constexpr int kEditorHelpRow = ui::RuleTableTop + 3;
constexpr int kFormulaRow = ui::RuleTableTop + 5;  // + 1, 2, 3 for A, B, C
constexpr int kTermRow = ui::RuleTableTop + 6;

const Text<8> kParameterLetters("ABCxyt");

// The letters of "ABCxyt" that occur in a premise pattern of the rule but not in its conclusion.
Text<8> ParametersOf(const RuleSchema& schema) {
  Text<8> found;
  for (int i = 1; i <= kParameterLetters.Length(); ++i) {
    const Byte letter = kParameterLetters[i];
    bool inPremise = false;
    for (int k = 1; k <= schema.premiseCount && k <= 2; ++k)
      if (schema.premises[k]->text.Contains(letter)) inPremise = true;
    if (inPremise && !schema.text.Contains(letter)) found.Append(letter);
  }
  return found;
}

// The dialogue needs rows 5 to 8: the block of the chosen rule moves to rows 2 to 4 (or stays
// there), the other block leaves the screen.
void MakeRoomInRuleArea(const RuleSchema& schema) {
  console::Window(1, ui::RuleTableTop, 80, ui::RuleTableTop + ui::RuleTableHeight - 1);
  if (schema.column / 80 == 1) {
    console::GotoXY(1, 1);
    for (int i = 0; i < 4; ++i) console::DelLine();
  } else {
    console::GotoXY(1, 4);
    for (int i = 0; i < 4; ++i) console::InsLine();
  }
  console::FullWindow();
}

void TakeRuleArea(const RuleSchema& schema) {
  Application.ruleAreaChanged = true;
  ShowOnMessageRow(ui::Message(msg::kRuleAreaTaken));
  MakeRoomInRuleArea(schema);
}

// Writes the prompt at column x of a row, clears the rest of the row and reads a term letter,
// which is echoed. Other keys are passed over without a sound; Esc gives false.
bool ReadTermLetter(const Text<80>& prompt, int x, int row, Byte& letter) {
  ui::WriteAt(prompt, x, row, 0, ui::kLightBlue, ui::kBlack);
  console::ClrEol();
  for (;;) {
    const KeyPress key = ui::ReadKeyPair();
    if (key.ch == console::kKeyEsc) return false;
    if (!key.Extended() && IsTermLetter(key.ch)) {
      console::WriteChar(key.ch);
      letter = key.ch;
      return true;
    }
  }
}

// Types a formula in the editor on the row after the label; false after Esc, which clears the
// message row.
bool EditFormula(const Text<80>& label, const Text<80>& initial, int row, Text<80>& formula,
                 editor::TeacherKey teacher) {
  ui::WriteAt(label + initial, 1, row, 80, ui::kLightBlue, ui::kBlack);
  console::GotoXY(label.Length() + 1, row);
  Text<80> text = initial;
  bool ok = false;
  editor::EditLine(text, editor::FormulaMode, ok, kEditorHelpRow, &tree::Proof.arities, teacher);
  if (!ok) {
    ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
    return false;
  }
  formula = text;
  return true;
}

// Exchange rule: the student points at the antecedent formula that moves to the end.
bool ChooseFormulaToMove() {
  const Text<80> sequent = tree::Proof.Current->text;
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  int formulas = 1;
  int lastComma = 0;
  for (int i = 1; i < turnstile; ++i)
    if (IsFormulaComma(sequent, i)) {
      ++formulas;
      lastComma = i;
    }
  int& chosen = Application.chosenPosition;
  chosen = 0;
  if (formulas == 2) return true;
  ShowOnMessageRow(ui::Message(msg::kMoveFormulaPrompt) + " <ENTER>");
  for (;;) {
    PlaceCursorInCurrent(chosen + 1);
    const KeyPress key = ui::ReadKeyPair();
    if (key.ch == console::kKeyEnter) return true;
    if (key.ch == console::kKeyEsc) return false;
    if (!key.Extended()) continue;
    if (key.scan == console::kScanLeft && chosen > 0) {
      int r = chosen - 1;
      while (r > 0 && !IsFormulaComma(sequent, r)) --r;
      chosen = r;
    } else if (key.scan == console::kScanRight) {
      // The last formula can never be chosen: it is at the end already.
      int r = chosen + 1;
      while (r < lastComma && !IsFormulaComma(sequent, r)) ++r;
      if (r < lastComma) chosen = r;
    }
  }
}

// »-: the premise A»B must not have a variable both free and quantified.
bool CheckImplicationFormula(const Text<80>& sequent) {
  const Byte clash = ImplicationClash(Application.formulaA, sequent);
  if (clash == ' ') return true;
  const Text<255> formed = ImplicationFormed(Application.formulaA, sequent);
  const int row = ui::MessageRow - 1;
  Text<80> label("A");
  label.Append(cp437::kImplies);
  label.Append("B=");
  ui::WriteAt(label, 1, row, 0, ui::kLightBlue, ui::kBlack);
  // Cut so that the formula never wraps onto the message row.
  ui::WriteAt(formed.Left(80 - label.Length()), label.Length() + 1, row, 0, ui::kBlue,
              ui::kLightGrey);
  const RuleRefusal refusal = Refusing(msg::kFreeAndQuantified, Text<1>::Of(clash) + " ",
                                       " A" + Text<1>::Of(cp437::kImplies) + "B");
  ui::ShowRefusal(refusal.text);
  return false;
}

// Å├ and ├É: the term must not be bound where it is put for the quantified variable.
bool CheckTermNotCaptured() {
  const int r = CapturedTermPosition(Application);
  if (r == 0) return true;
  RuleRefusal refusal = Refusing(msg::kTermCaptured, Text<1>::Of(Application.term) + " ");
  refusal.position = Application.scopeStart + r - 1;
  ShowRuleRefusal(refusal);
  return false;
}

// The formulas A, B, C and the term t that the rule's premises need.
bool AskFormulasAndTerm(RuleKind kind) {
  const RuleSchema& schema = SchemaOfKind(kind);
  const Text<8> parameters = ParametersOf(schema);
  if (parameters.Empty()) return true;
  TakeRuleArea(schema);
  const Text<80> sequent = tree::Proof.Current->text;
  Text<80>* formulas[3] = {&Application.formulaA, &Application.formulaB, &Application.formulaC};
  const char letters[] = "ABC";
  for (int i = 1; i <= 3; ++i) {
    const Byte letter = static_cast<Byte>(letters[i - 1]);
    if (!parameters.Contains(letter)) continue;
    Text<80> label = Text<80>::Of(letter);
    label.Append('=');
    if (!EditFormula(label, sequent, kFormulaRow + i, *formulas[i - 1],
                     editor::TeacherKey{true, static_cast<int>(kind)}))
      return false;
  }
  if (kind == RuleKind::ModusPonens && !CheckImplicationFormula(sequent)) return false;
  if (parameters.Contains('t')) {
    if (!ReadTermLetter(Text<80>("t="), 1, kTermRow, Application.term)) return false;
    if (!CheckTermNotCaptured()) return false;
  }
  ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
  return true;
}

// R=: the student types A[a], starting from the succedent A[b], and then the terms a and b.
bool AskEqualityParameters() {
  TakeRuleArea(SchemaOfKind(RuleKind::Equality));
  const Text<80> sequent = tree::Proof.Current->text;
  int offset = 0;
  const Text<80> succedent = Stripped(formula::Succedent(sequent), offset);
  Text<80> typed;
  if (!EditFormula(Text<80>("A[a]="), succedent, kFormulaRow + 1, typed,
                   editor::TeacherKey{true, static_cast<int>(RuleKind::Equality)}))
    return false;
  Application.formulaA = Stripped(typed);
  if (!ReadTermLetter(Text<80>("a="), 1, ui::CommandRow, Application.termA)) return false;
  if (!ReadTermLetter(Text<80>("b="), 6, ui::CommandRow, Application.termB)) return false;
  const EqualityFit fit =
      CheckEqualityStep(Application.formulaA, Application.termA, Application.termB, succedent);
  if (fit.message != msg::kNone) {
    RuleRefusal refusal = Refusing(
        fit.message, fit.letter == ' ' ? Text<80>() : Text<80>(Text<1>::Of(fit.letter) + " "));
    refusal.position = sequent.Pos(cp437::kTurnstile) + offset + fit.position;
    ShowRuleRefusal(refusal);
    return false;
  }
  ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
  return true;
}

}  // namespace

bool AskRuleParameters() {
  Application.ruleAreaChanged = false;
  const RuleKind kind = KindAt(Application.selected);
  if (kind == RuleKind::Exchange) return ChooseFormulaToMove();
  if (kind == RuleKind::Equality) return AskEqualityParameters();
  return AskFormulasAndTerm(kind);
}

}  // namespace rules
