// The rule menu and the tests that decide whether the chosen rule fits the current sequent.
#include "menu/menu.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "tree/draw.hpp"
#include "tree/node.hpp"
#include "ui/help.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace menu {

namespace {

using console::KeyPress;

constexpr int kMenuHelpPage = 6;
// The first row of the table holds the first block, the second the rest.
constexpr int kFirstRowRules = kFirstBlockRules;

void ShowInstruction(const RuleStep& step) {
  ui::WriteAt(step.texts.Message(msg::kChooseRule), 1, ui::MessageRow, 80, ui::kLightBlue,
              ui::kBlack);
  console::GotoXY(80, ui::MessageRow);
}

void Highlight(const RuleStep& step, int position) {
  DrawRule(step.table, position, ui::kGreen);
}
void Restore(const RuleStep& step, int position) {
  DrawRule(step.table, position, ui::kLightGrey);
}

// The old position is redrawn before selected is overwritten, because selected is the only record
// of which rule is highlighted.
void MoveHighlight(RuleStep& step, int to) {
  Restore(step, step.state.selected);
  step.state.selected = to;
  Highlight(step, to);
}

}  // namespace

Text<80> RefusalText(const ui::MessageTable& messages, const rules::RuleRefusal& refusal) {
  return refusal.before + messages[refusal.message] + refusal.after;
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

// Loops until Enter on a fitting rule or Esc. A refused rule leaves the highlight where it is, so
// the student can move on from there.
bool ChooseRule(RuleStep& step) {
  RuleApplication& state = step.state;
  state.selected = 1;
  Highlight(step, 1);
  ui::WriteAt(MenuKeyLine(), 1, ui::CommandRow, 80, ui::kYellow, ui::kBrown);
  ShowInstruction(step);
  for (;;) {
    // Drawing a rule leaves the cursor in the rule area; the menu waits at the message row.
    console::GotoXY(80, ui::MessageRow);
    KeyPress key = ui::ReadKeyPair();
    // Lets a small h open the help as well as a capital one.
    key.ch = ui::UpCase(key.ch);
    // Written again after each key, so that a teacher's answer left on the message row stays
    // readable until the next key and then gives way to the prompt.
    ShowInstruction(step);
    const int count = step.table.Count();
    const int selected = state.selected;
    // Plain keys end in the continue below, so the switch on scan codes sees extended keys only.
    if (!key.Extended()) {
      if (key.ch == console::kKeyEnter) {
        const rules::RuleRefusal refusal = CheckSelectedRuleFits(step);
        if (!refusal.Refused()) return true;
        ShowRuleRefusal(step, refusal);
      } else if (key.ch == console::kKeyEsc) {
        return false;
      } else if (key.ch == 'H') {
        ui::HelpViewer(step.texts.help, kMenuHelpPage, [&step] { tree::RedrawTree(step.proof); });
      }
      continue;
    }
    switch (key.scan) {
      case console::kScanLeft:
        // Left and right run through the positions as a ring: with 12 rules, left from 1 goes to
        // 12 and right from 12 goes to 1.
        MoveHighlight(step, selected == 1 ? count : selected - 1);
        break;
      case console::kScanRight:
        MoveHighlight(step, selected == count ? 1 : selected + 1);
        break;
      case console::kScanUp:
        // Goes to the same place in the first row, counted in rules and not in screen columns; in
        // the first row the key does nothing.
        if (selected > kFirstRowRules) MoveHighlight(step, selected - kFirstRowRules);
        break;
      case console::kScanDown:
        // The second row may be shorter, so the target is held to the last rule. If the first row
        // had 7 rules and the table 12, down from 6 would give 12 and not 13.
        if (selected <= kFirstRowRules)
          MoveHighlight(step, std::min(selected + kFirstRowRules, count));
        break;
      case console::kScanF10:
        // The built-in teacher's hint: which rule to apply next.
        Restore(step, selected);
        // The teacher may be an empty function, and calling that would throw. Without one, F10
        // still takes the highlight back to the first rule.
        if (step.teacher) step.teacher(reasoning::ProverMode::kHint);
        state.selected = 1;
        Highlight(step, 1);
        break;
      default:
        break;
    }
  }
}

// The whole result is stored in the state, not just the refusal returned. A text that is not a
// formula is dealt with before the refusal is read.
rules::RuleRefusal CheckSelectedRuleFits(RuleStep& step) {
  step.state.fit = rules::CheckRuleFits(step.Kind(), step.proof.Current->text);
  ui::StopIfNotAFormula(step.state.fit.fault);
  return step.state.fit.refusal;
}

void ShowRuleRefusal(const RuleStep& step, const rules::RuleRefusal& refusal) {
  ui::RefusalStyle style;
  // Only a refusal that names a position moves the cursor; otherwise the style keeps its default
  // place. The column is counted from where the current sequent is drawn.
  if (refusal.position.Given()) {
    style.cursorX = refusal.position.ColumnFrom(step.proof.CurrentX);
    style.cursorY = step.proof.CurrentY;
  }
  ui::ShowRefusal(RefusalText(step.texts.messages, refusal), style);
}

void ShowOnMessageRow(const Text<80>& text) {
  ui::WriteAt(text, 1, ui::MessageRow, 80, ui::kLightBlue, ui::kBlack);
}

void PlaceCursorInCurrent(const tree::ProofState& proof, int pos) {
  // Positions count from 1, so a sequent drawn from column 10 has its character 1 at column 10 and
  // its character 4 at column 13.
  console::GotoXY(proof.CurrentX + pos - 1, proof.CurrentY);
}

}  // namespace menu
