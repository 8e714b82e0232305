// The rule menu and the tests that decide whether the chosen rule fits the current sequent.
#include "rules/menu.hpp"

#include <algorithm>

#include "console/cp437.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "formula/text_ops.hpp"
#include "rules/rule_table.hpp"
#include "rules/step_common.hpp"
#include "shell/globals.hpp"
#include "shell/help.hpp"
#include "shell/messages.hpp"
#include "shell/writer.hpp"
#include "tree/node.hpp"

namespace rules {

RuleApplication Application;

namespace {

using console::KeyPress;

constexpr int kMenuHelpPage = 6;
constexpr int kInstructionMessage = 31;
constexpr int kSuccedentMismatch = 33;
constexpr int kAntecedentMismatch = 34;
constexpr int kTooFewForExchange = 35;
constexpr int kAntecedentEmpty = 36;
constexpr int kVariableFree = 44;
// The first row of the table holds positions 1 to 8, the second the rest.
constexpr int kFirstRowRules = 8;

void ShowInstruction() {
  shell::WriteAt(shell::Message(kInstructionMessage), 1, shell::MessageRow, 80, shell::kLightBlue,
                 shell::kBlack);
  console::GotoXY(80, shell::MessageRow);
}

void Highlight(int position) {
  DrawRule(position, shell::kGreen);
}
void Restore(int position) {
  DrawRule(position, shell::kLightGrey);
}

// The rule does not fit: the reason on the message row, a beep and a key.
void Refuse(const Text<80>& text, bool& ok) {
  ShowOnMessageRow(text);
  ok = false;
  shell::Beep();
  shell::WaitKey = shell::ReadKeyPair();
}

Text<80> WithConnective(int message, Byte connective) {
  Text<80> text = shell::Message(message);
  text.Append(' ');
  text.Append(connective);
  return text;
}

bool WorksOnSuccedent(int kind) {
  for (int k : {1, 3, 4, 6, 8, 10, 12})
    if (k == kind) return true;
  return false;
}

bool WorksOnLastAntecedentFormula(int kind) {
  return kind == 2 || kind == 5 || kind == 11 || kind == 13;
}

// The quantified variable and the scope A of the quantifier rules, from the current sequent.
void SetQuantifierFields(int kind, const Text<80>& sequent) {
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  if (kind == 10 || kind == 12) {
    const Text<80> succedent = formula::Succedent(sequent);
    int offset = 0;
    const Text<80> quantified = Stripped(succedent, offset);
    Application.variable = quantified[2];
    Application.formulaA = quantified.From(3);
    Application.scopeStart = turnstile + 1 + offset + 2;
  } else if (kind == 11 || kind == 13) {
    const Text<80> last = formula::LastAntecedentFormula(sequent);
    int offset = 0;
    const Text<80> quantified = Stripped(last, offset);
    Application.variable = quantified[2];
    Application.formulaA = quantified.From(3);
    Application.formulaB = formula::Succedent(sequent);
    Application.scopeStart = turnstile - last.Length() + offset + 2;
  }
}

void MoveHighlight(int to) {
  Restore(Application.selected);
  Application.selected = to;
  Highlight(to);
}

}  // namespace

Text<80> MenuKeyLine() {
  Text<80> line(" <Esc>  Help  F10(Teacher)   ");
  for (Byte arrow : {cp437::kArrowRight, cp437::kArrowLeft, cp437::kArrowUp, cp437::kArrowDown}) {
    line.Append(arrow);
    line.Append("  ");
  }
  line.Append("<Enter>");
  return line;
}

bool ChooseRule() {
  Application.selected = 1;
  Highlight(1);
  shell::WriteAt(MenuKeyLine(), 1, shell::CommandRow, 80, shell::kYellow, shell::kBrown);
  ShowInstruction();
  for (;;) {
    // Drawing a rule leaves the cursor in the rule area; the menu waits at the message row.
    console::GotoXY(80, shell::MessageRow);
    KeyPress key = shell::ReadKeyPair();
    key.ch = shell::UpCase(key.ch);
    ShowInstruction();
    const int count = RuleCount();
    const int selected = Application.selected;
    if (!key.Extended()) {
      if (key.ch == console::kKeyEnter) {
        bool ok = true;
        CheckRuleFits(ok);
        if (ok) return true;
      } else if (key.ch == console::kKeyEsc) {
        return false;
      } else if (key.ch == 'H') {
        shell::HelpViewer(kMenuHelpPage);
      }
      continue;
    }
    switch (key.scan) {
      case console::kScanLeft:
        MoveHighlight(selected == 1 ? count : selected - 1);
        break;
      case console::kScanRight:
        MoveHighlight(selected == count ? 1 : selected + 1);
        break;
      case console::kScanUp:
        if (selected > kFirstRowRules) MoveHighlight(selected - kFirstRowRules);
        break;
      case console::kScanDown:
        if (selected <= kFirstRowRules) MoveHighlight(std::min(selected + kFirstRowRules, count));
        break;
      case console::kScanF10:
        // The built-in teacher's hint on the rule to apply comes with the prover.
        Restore(selected);
        shell::TeacherHelpUsed = true;
        Application.selected = 1;
        Highlight(1);
        break;
      default:
        break;
    }
  }
}

void CheckRuleFits(bool& ok) {
  const int kind = KindAt(Application.selected);
  const RuleSchema& schema = SchemaOfKind(kind);
  const Text<80> sequent = shell::Current->text;
  const Text<80> antecedent = formula::Antecedent(sequent);
  if ((WorksOnLastAntecedentFormula(kind) || kind == 15) && antecedent.Empty()) {
    Refuse(shell::Message(kAntecedentEmpty), ok);
    return;
  }
  if (WorksOnSuccedent(kind)) {
    const Byte wanted = MainConnectiveOf(formula::Succedent(schema.text));
    if (MainConnectiveOf(formula::Succedent(sequent)) != wanted) {
      Refuse(WithConnective(kSuccedentMismatch, wanted), ok);
      return;
    }
  }
  if (WorksOnLastAntecedentFormula(kind)) {
    const Byte wanted = MainConnectiveOf(formula::LastAntecedentFormula(schema.text));
    if (MainConnectiveOf(formula::LastAntecedentFormula(sequent)) != wanted) {
      Refuse(WithConnective(kAntecedentMismatch, wanted), ok);
      return;
    }
  }
  if (kind == 16 && (antecedent.Empty() || antecedent == formula::LastAntecedentFormula(sequent))) {
    Refuse(shell::Message(kTooFewForExchange), ok);
    return;
  }
  SetQuantifierFields(kind, sequent);
  if (kind == 10 || kind == 13) CheckVariableNotFree(Application.variable, sequent, ok);
}

void CheckVariableNotFree(Byte variable, const Text<80>& sequent, bool& ok) {
  for (int i = 1; i <= sequent.Length(); ++i) {
    if (sequent[i] != variable ||
        formula::OccurrenceKind(sequent, i, variable) != formula::Occurrence::Free)
      continue;
    Text<80> text = Text<80>::Of(variable);
    text.Append(' ');
    text.Append(shell::Message(kVariableFree));
    ShowOnMessageRow(text);
    ok = false;
    shell::Beep();
    PlaceCursorInCurrent(i);
    shell::WaitKey = shell::ReadKeyPair();
    return;
  }
}

void ResetRuleApplicationState() {
  Application = RuleApplication{};
}

}  // namespace rules
