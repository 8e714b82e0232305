// The parameter dialogue of a rule step: the formula to move for the exchange rule, the formula
// and the term a rule's premises need, and the formula and terms of the equality rule.
#include "menu/parameters.hpp"

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "editor/editor.hpp"
#include "formula/text_ops.hpp"
#include "menu/menu.hpp"
#include "menu/rule_table.hpp"
#include "rules/rule_step.hpp"
#include "tree/draw.hpp"
#include "tree/node.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace menu {
namespace {

using console::KeyPress;
using rules::Parameter;
using rules::RuleParameters;

// The dialogue's rows once the rule area has made room: the editors' key line on row 5 (their
// mode label on row 6), formulas A, B and C on rows 8 to 10, the term on row 8. R= types its
// formula on row 8 and its terms on row 9.
constexpr int kEditorHelpRow = ui::RuleTableTop + 3;
constexpr int kFormulaRow = ui::RuleTableTop + 5;  // + 1, 2, 3 for A, B, C
constexpr int kTermRow = ui::RuleTableTop + 6;

// The dialogue needs rows 5 to 8: the block of the chosen rule moves to rows 2 to 4 (or stays
// there), the other block leaves the screen.
void MakeRoomInRuleArea(const RulePlace& place) {
  console::Window(1, ui::RuleTableTop, 80, ui::RuleTableTop + ui::RuleTableHeight - 1);
  if (place.block == 1) {
    console::GotoXY(1, 1);
    for (int i = 0; i < 4; ++i) console::DelLine();
  } else {
    console::GotoXY(1, 4);
    for (int i = 0; i < 4; ++i) console::InsLine();
  }
  console::FullWindow();
}

void TakeRuleArea(RuleStep& step) {
  step.state.ruleAreaChanged = true;
  ShowOnMessageRow(step.texts.Message(msg::kRuleAreaTaken));
  MakeRoomInRuleArea(step.table.PlaceAt(step.state.selected));
}

// Writes the prompt at column x of a row, clears the rest of the row and reads a term letter,
// which is echoed. F10 asks the teacher (the answer goes to the message row) and the letter is
// read on; other keys are passed over without a sound; Esc gives false.
bool ReadTermLetter(const Text<80>& prompt, int x, int row, Byte& letter,
                    const editor::TeacherKey& teacher) {
  ui::WriteAt(prompt, x, row, 0, ui::kLightBlue, ui::kBlack);
  console::ClrEol();
  const int column = console::WhereX();
  for (;;) {
    const KeyPress key = ui::ReadKeyPair();
    if (key.ch == console::kKeyEsc) return false;
    if (key.Extended() && key.scan == console::kScanF10 && teacher.offered && teacher.ask) {
      teacher.ask();
      console::GotoXY(column, row);
      continue;
    }
    if (!key.Extended() && rules::IsTermLetter(key.ch)) {
      console::WriteChar(key.ch);
      letter = key.ch;
      return true;
    }
  }
}

// Types a formula in the editor on the row after the label; false after Esc, which clears the
// message row.
bool EditFormula(RuleStep& step, const Text<80>& label, const Text<80>& initial, int row,
                 Text<80>& formula, const editor::TeacherKey& teacher) {
  ui::WriteAt(label + initial, 1, row, 80, ui::kLightBlue, ui::kBlack);
  console::GotoXY(label.Length() + 1, row);
  Text<80> text = initial;
  bool ok = false;
  editor::EditorContext context;
  context.arities = &step.proof.arities;
  context.teacher = teacher;
  context.redrawTree = [&step] { tree::RedrawTree(step.proof); };
  editor::EditLine(step.texts, text, editor::FormulaMode, ok, kEditorHelpRow, context);
  if (!ok) {
    ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
    return false;
  }
  formula = text;
  return true;
}

// Exchange rule: the student points at the antecedent formula that moves to the end.
bool ChooseFormulaToMove(RuleStep& step) {
  const Text<80> sequent = step.proof.Current->text;
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  int formulas = 1;
  int lastComma = 0;
  for (int i = 1; i < turnstile; ++i)
    if (rules::IsFormulaComma(sequent, i)) {
      ++formulas;
      lastComma = i;
    }
  int& chosen = step.state.parameters.exchangePosition;
  chosen = 0;
  if (formulas == 2) return true;
  ShowOnMessageRow(step.texts.Message(msg::kMoveFormulaPrompt) + " <ENTER>");
  for (;;) {
    PlaceCursorInCurrent(step.proof, chosen + 1);
    const KeyPress key = ui::ReadKeyPair();
    if (key.ch == console::kKeyEnter) return true;
    if (key.ch == console::kKeyEsc) return false;
    if (!key.Extended()) continue;
    if (key.scan == console::kScanLeft && chosen > 0) {
      int r = chosen - 1;
      while (r > 0 && !rules::IsFormulaComma(sequent, r)) --r;
      chosen = r;
    } else if (key.scan == console::kScanRight) {
      // The last formula can never be chosen: it is at the end already.
      int r = chosen + 1;
      while (r < lastComma && !rules::IsFormulaComma(sequent, r)) ++r;
      if (r < lastComma) chosen = r;
    }
  }
}

// »-: the premise A»B that holds a variable both free and quantified is shown above the
// message row before the refusal.
void ShowFormedImplication(const RuleStep& step, const Text<80>& sequent) {
  const Text<255> formed = rules::ImplicationFormed(step.state.parameters.formula, sequent);
  const int row = ui::MessageRow - 1;
  Text<80> label("A");
  label.Append(cp437::kImplies);
  label.Append("B=");
  ui::WriteAt(label, 1, row, 0, ui::kLightBlue, ui::kBlack);
  // Cut so that the formula never wraps onto the message row.
  ui::WriteAt(formed.Left(80 - label.Length()), label.Length() + 1, row, 0, ui::kBlue,
              ui::kLightGrey);
}

// Once every parameter is known, the step's own tests of them: a refusal is shown and ends the
// dialogue. What the premises themselves come to is the rule application's.
bool ParametersPass(const RuleStep& step, const Text<80>& sequent) {
  const rules::RulePremises premises =
      rules::PremisesOf(step.Kind(), sequent, step.state.parameters);
  ui::StopIfNotAFormula(premises.fault);
  if (!premises.refusal.Refused() || premises.stage != rules::StepStage::kParameters) return true;
  if (premises.refusal.message == msg::kFreeAndQuantified) ShowFormedImplication(step, sequent);
  ShowRuleRefusal(step, premises.refusal);
  return false;
}

// The formula A or B and the term t that the rule's premises need.
bool AskFormulaAndTerm(RuleStep& step, const editor::TeacherKey& teacherKey) {
  const Parameter parameter = rules::Definition(step.Kind()).parameter;
  if (parameter != Parameter::kFormulaA && parameter != Parameter::kFormulaB &&
      parameter != Parameter::kTerm)
    return true;
  TakeRuleArea(step);
  const Text<80> sequent = step.proof.Current->text;
  if (parameter != Parameter::kTerm) {
    // A on the row of A, B on the row of B.
    const int i = parameter == Parameter::kFormulaA ? 1 : 2;
    Text<80> label = Text<80>::Of(static_cast<Byte>('A' + i - 1));
    label.Append('=');
    if (!EditFormula(step, label, sequent, kFormulaRow + i, step.state.parameters.formula,
                     teacherKey))
      return false;
  } else if (!ReadTermLetter(Text<80>("t="), 1, kTermRow, step.state.parameters.term, teacherKey)) {
    return false;
  }
  if (!ParametersPass(step, sequent)) return false;
  ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
  return true;
}

// R=: the student types A[a], starting from the succedent A[b], and then the terms a and b.
bool AskEqualityParameters(RuleStep& step, const editor::TeacherKey& teacherKey) {
  TakeRuleArea(step);
  const Text<80> sequent = step.proof.Current->text;
  const Text<80> succedent = rules::Stripped(formula::Succedent(sequent));
  RuleParameters& p = step.state.parameters;
  Text<80> typed;
  if (!EditFormula(step, Text<80>("A[a]="), succedent, kFormulaRow + 1, typed, teacherKey))
    return false;
  p.formula = rules::Stripped(typed);
  if (!ReadTermLetter(Text<80>("a="), 1, ui::CommandRow, p.termA, teacherKey)) return false;
  if (!ReadTermLetter(Text<80>("b="), 6, ui::CommandRow, p.termB, teacherKey)) return false;
  if (!ParametersPass(step, sequent)) return false;
  ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
  return true;
}

}  // namespace

bool AskRuleParameters(RuleStep& step) {
  step.state.ruleAreaChanged = false;
  step.state.parameters = {};
  const RuleKind kind = step.Kind();
  const editor::TeacherKey teacherKey{true, [&step, kind] {
                                        if (step.teacher)
                                          step.teacher(reasoning::FormulaModeOf(kind));
                                      }};
  switch (rules::Definition(kind).parameter) {
    case Parameter::kExchangePosition:
      return ChooseFormulaToMove(step);
    case Parameter::kEqualityTerms:
      return AskEqualityParameters(step, teacherKey);
    default:
      return AskFormulaAndTerm(step, teacherKey);
  }
}

}  // namespace menu
