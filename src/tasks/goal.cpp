#include "tasks/goal.hpp"

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "editor/editor.hpp"
#include "formula/sequent_check.hpp"
#include "formula/syntax.hpp"
#include "formula/text_ops.hpp"
#include "menu/rule_table.hpp"
#include "reasoning/truth_table.hpp"
#include "tasks/task_files.hpp"
#include "tasks/task_line.hpp"
#include "tasks/work.hpp"
#include "tree/node.hpp"
#include "ui/help.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace tasks {
namespace {

using base::Byte;
using console::KeyPress;

constexpr int kHeaderRow = 13;
constexpr int kKeyRow = 14;
constexpr int kListTop = 15;
constexpr int kListBottom = 25;
constexpr int kListWidth = 79;
constexpr int kListRows = kListBottom - kListTop + 1;  // 11
constexpr int kHelpPage = 3;
constexpr int kGoalRow = ui::CommandRow + 2;  // 11

Text<80> KeyLine() {
  Text<80> line("<Esc>  Help  0  <Enter>  ");
  line.Append(cp437::kArrowUp);
  line.Append("  ");
  line.Append(cp437::kArrowDown);
  line.Append("  <PgUp>  <PgDn>");
  return line;
}

// The Work.TaskList line shown on a row of the list window, padded; blank past the last line.
void DrawListLine(int row, int index) {
  Text<79> text = index <= Work.TaskLineCount ? Work.TaskList[index] : Text<79>();
  ui::WriteAt(text, 1, row, kListWidth, ui::kBlue, ui::kLightGrey);
}

void Unhighlight() {
  DrawListLine(Work.TaskRow, Work.TaskCurrent);
}

void Highlight() {
  ui::WriteAt(Work.TaskList[Work.TaskCurrent], 1, Work.TaskRow, 0, ui::kBlue, ui::kGreen);
}

// Moves the window's lines down one row: a line comes in on the first row.
void ScrollDown() {
  console::TextColor(ui::kBlue);
  console::TextBackground(ui::kLightGrey);
  console::GotoXY(1, 1);
  console::InsLine();
}

// Moves the window's lines up one row: a line comes in on the last row.
void ScrollUp() {
  console::TextColor(ui::kBlue);
  console::TextBackground(ui::kLightGrey);
  console::GotoXY(1, 1);
  console::DelLine();
}

void MoveUp() {
  if (Work.TaskCurrent <= 0) return;
  Unhighlight();
  --Work.TaskCurrent;
  if (Work.TaskRow == 1) {
    ScrollDown();
    --Work.TaskTop;
  } else {
    --Work.TaskRow;
  }
  Highlight();
}

void MoveDown() {
  if (Work.TaskCurrent >= Work.TaskLineCount) return;
  Unhighlight();
  ++Work.TaskCurrent;
  if (Work.TaskRow == kListRows) {
    ScrollUp();
    ++Work.TaskTop;
  } else {
    ++Work.TaskRow;
  }
  Highlight();
}

void PageUp() {
  Unhighlight();
  for (int moved = 0; moved < kListRows - 1 && Work.TaskTop > 0; ++moved) {
    ScrollDown();
    --Work.TaskTop;
    --Work.TaskCurrent;
    DrawListLine(1, Work.TaskTop);
  }
  Highlight();
}

void PageDown() {
  Unhighlight();
  for (int moved = 0; moved < kListRows - 1 && Work.TaskTop + kListRows - 1 < Work.TaskLineCount;
       ++moved) {
    ScrollUp();
    ++Work.TaskTop;
    ++Work.TaskCurrent;
    DrawListLine(kListRows, Work.TaskTop + kListRows - 1);
  }
  Highlight();
}

void ListKey(Byte scan) {
  switch (scan) {
    case console::kScanUp:
      MoveUp();
      break;
    case console::kScanDown:
      MoveDown();
      break;
    case console::kScanPgUp:
      PageUp();
      break;
    case console::kScanPgDn:
      PageDown();
      break;
    default:
      ui::Beep();
  }
}

// Takes the chosen task line's number and fields into the task's globals.
void TakeTaskLine(const TaskLineFields& fields) {
  Work.TaskNumber = fields.taskNumber;
  Work.HasReference = fields.hasReference;
  Work.ReferenceLength = fields.hasReference ? fields.referenceLength : 0;
  Work.ReferenceText = fields.hasReference ? fields.referenceText : Text<3>();
  Work.HasBestLength = fields.hasBestLength;
  if (fields.hasBestLength && fields.taskNumber >= 1 && fields.taskNumber <= kMaxTaskNumber)
    Work.BestLength[fields.taskNumber] = static_cast<std::int16_t>(fields.bestLength);
}

// A task whose goal cannot be taken: the reason on the message row, and a goal that is not well
// formed on the row below with the cursor at the fault; after a key the task list again.
void RefuseTaskGoal(const Text<80>& goal, const formula::SyntaxVerdict& verdict) {
  console::FullWindow();
  ui::RefusalStyle style;
  if (verdict.messageNumber != msg::kTaskLineCut) {
    ui::WriteAt(goal, 1, kGoalRow, 80, ui::kBlue, ui::kLightGrey);
    style.cursorX = verdict.keepCursor ? goal.Length() + 1 : verdict.column;
    style.cursorY = kGoalRow;
  }
  ui::ShowRefusal(editor::RefusalText(verdict), style);
  ui::ClearRows(ui::MessageRow, kGoalRow, ui::kLightGrey);
  ShowTaskList();
}

// The list and its keys until a goal is chosen (true) or Esc is pressed (false).
bool ChooseFromList(Text<80>& goal, bool& ok) {
  ShowTaskList();
  for (;;) {
    console::GotoXY(1, Work.TaskRow);
    KeyPress key = ui::ReadKeyPair();
    if (key.Extended()) {
      ListKey(key.scan);
      continue;
    }
    switch (ui::UpCase(key.ch)) {
      case 'H':
        console::FullWindow();
        ui::HelpViewer(kHelpPage);
        ShowTaskList();
        break;
      case '0':
        ChooseOwnGoal(goal, ok);
        return true;
      case console::kKeyEnter: {
        const Text<79>& line = Work.TaskList[Work.TaskCurrent];
        if (!IsTaskLine(line)) break;  // headings, blank lines and the like
        if (Work.TaskCurrent == 0) {
          ChooseOwnGoal(goal, ok);
        } else {
          TaskLineFields fields = ReadTaskLine(line);
          // A teacher's slip in one task must not cost the student the session.
          const formula::SyntaxVerdict verdict =
              CheckTaskGoal(line, fields.goal, tree::Proof.arities);
          if (!verdict.ok) {
            RefuseTaskGoal(fields.goal, verdict);
            break;
          }
          TakeTaskLine(fields);
          goal = fields.goal;
          ok = true;
        }
        return true;
      }
      case console::kKeyEsc:
        console::FullWindow();
        return false;
      default:
        break;
    }
  }
}

}  // namespace

void ShowTaskList() {
  console::FullWindow();
  Text<79> header = "==== " + ui::Message(msg::kTaskListHeading) + ": " + Work.TaskFileName +
                    "=================================";
  ui::WriteAt(header, 1, kHeaderRow, kListWidth, ui::kBlack, ui::kLightGrey);
  ui::WriteAt(KeyLine(), 1, kKeyRow, kListWidth, ui::kBlack, ui::kLightGrey);
  console::Window(1, kListTop, kListWidth, kListBottom);
  for (int row = 1; row <= kListRows; ++row) DrawListLine(row, Work.TaskTop + row - 1);
  Highlight();
  console::GotoXY(1, Work.TaskRow);
}

void ChooseOwnGoal(Text<80>& goal, bool& ok) {
  Work.TaskNumber = 0;
  goal = Text<80>();
  Work.HasReference = false;
  ok = true;
}

void EnterGoal(Text<80>& goal, bool& ok) {
  tree::Proof.arities = {};
  ok = false;
  if (!ChooseFromList(goal, ok)) return;
  console::FullWindow();
  ui::ClearRows(ui::CommandRow, ui::CommandRow + 3, ui::kGreen);
  ui::ClearRows(kHeaderRow, kListBottom, ui::kLightGrey);
  ui::WriteAt(ui::Message(goal.Empty() ? msg::kTypeGoal : msg::kCompleteGoal), 1, ui::MessageRow,
              80, ui::kLightBlue, ui::kBlack);
  ui::WriteAt(goal, 1, kGoalRow, 0, ui::kBlue, ui::kGreen);
  console::GotoXY(1, kGoalRow);
  if (Work.TaskNumber == 0 || !goal.Contains(cp437::kTurnstile)) {
    editor::EditLine(goal, editor::SequentMode, ok, ui::CommandRow, &tree::Proof.arities);
    if (!ok) return;
  }
  menu::BuildRuleTable(GoalLanguageLevel(goal));
  Work.UnprovableFlag = false;
  if (menu::RuleTable.level == rules::LanguageLevel::kPropositional &&
      !reasoning::SequentIsValid(goal))
    Work.UnprovableFlag = true;
}

}  // namespace tasks
