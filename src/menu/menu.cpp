// The rule menu and the tests that decide whether the chosen rule fits the current sequent.
#include "menu/menu.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "tree/node.hpp"
#include "ui/display.hpp"
#include "ui/help.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace menu {

RuleApplication Application;

namespace {

using console::KeyPress;

constexpr int kMenuHelpPage = 6;
// The first row of the table holds the first block, the second the rest.
constexpr int kFirstRowRules = kFirstBlockRules;

void ShowInstruction() {
  ui::WriteAt(ui::Message(msg::kChooseRule), 1, ui::MessageRow, 80, ui::kLightBlue, ui::kBlack);
  console::GotoXY(80, ui::MessageRow);
}

void Highlight(int position) {
  DrawRule(position, ui::kGreen);
}
void Restore(int position) {
  DrawRule(position, ui::kLightGrey);
}

void MoveHighlight(int to) {
  Restore(Application.selected);
  Application.selected = to;
  Highlight(to);
}

}  // namespace

Text<80> RefusalText(const rules::RuleRefusal& refusal) {
  return refusal.before + ui::Message(refusal.message) + refusal.after;
}

Text<80> MenuKeyLine() {
  Text<80> line(" <Esc>  Help  F10(Teacher)   ");
  for (Byte arrow : {cp437::kArrowRight, cp437::kArrowLeft, cp437::kArrowUp, cp437::kArrowDown}) {
    line.Append(arrow);
    line.Append("  ");
  }
  line.Append("<Enter>");
  return line;
}

bool ChooseRule(const Teacher& teacher) {
  Application.selected = 1;
  Highlight(1);
  ui::WriteAt(MenuKeyLine(), 1, ui::CommandRow, 80, ui::kYellow, ui::kBrown);
  ShowInstruction();
  for (;;) {
    // Drawing a rule leaves the cursor in the rule area; the menu waits at the message row.
    console::GotoXY(80, ui::MessageRow);
    KeyPress key = ui::ReadKeyPair();
    key.ch = ui::UpCase(key.ch);
    ShowInstruction();
    const int count = RuleCount();
    const int selected = Application.selected;
    if (!key.Extended()) {
      if (key.ch == console::kKeyEnter) {
        const rules::RuleRefusal refusal = CheckSelectedRuleFits();
        if (!refusal.Refused()) return true;
        ShowRuleRefusal(refusal);
      } else if (key.ch == console::kKeyEsc) {
        return false;
      } else if (key.ch == 'H') {
        ui::HelpViewer(kMenuHelpPage);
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
        // The built-in teacher's hint: which rule to apply next.
        Restore(selected);
        if (teacher) teacher(reasoning::ProverMode::kHint);
        Application.selected = 1;
        Highlight(1);
        break;
      default:
        break;
    }
  }
}

rules::RuleRefusal CheckSelectedRuleFits() {
  Application.fit = rules::CheckRuleFits(KindAt(Application.selected), tree::Proof.Current->text);
  ui::StopIfNotAFormula(Application.fit.fault);
  return Application.fit.refusal;
}

void ShowRuleRefusal(const rules::RuleRefusal& refusal) {
  ui::RefusalStyle style;
  if (refusal.position > 0) {
    style.cursorX = tree::Proof.CurrentX + refusal.position - 1;
    style.cursorY = tree::Proof.CurrentY;
  }
  ui::ShowRefusal(RefusalText(refusal), style);
}

void ShowOnMessageRow(const Text<80>& text) {
  ui::WriteAt(text, 1, ui::MessageRow, 80, ui::kLightBlue, ui::kBlack);
}

void PlaceCursorInCurrent(int pos) {
  console::GotoXY(tree::Proof.CurrentX + pos - 1, tree::Proof.CurrentY);
}

}  // namespace menu
