/*
 * Lets the student pick a goal sequent from a scrolling list or supply one, then prepares the
 * globals that depend on it. EnterGoal runs ChooseFromList, opens the sequent editor where needed
 * and derives the language level, rule table and unprovable flag from the final text. The list
 * position lives in three shared globals that each move must keep in step: TaskCurrent = TaskTop +
 * TaskRow - 1, with TaskRow counted from 1 inside the list window. The drawing and scrolling
 * helpers use that window's coordinates, so it must be open while they run.
 */
#include "formula/goal.hpp"

#include "console/cp437.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "formula/editor.hpp"
#include "formula/syntax.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/truth_table.hpp"
#include "rules/rule_table.hpp"
#include "shell/globals.hpp"
#include "shell/help.hpp"
#include "shell/messages.hpp"
#include "shell/writer.hpp"
#include "tasks/task_files.hpp"
#include "tasks/task_list.hpp"

namespace formula {
namespace {

using console::Byte;
using console::KeyPress;
using tasks::TaskCurrent;
using tasks::TaskList;
using tasks::TaskRow;
using tasks::TaskTop;

constexpr int kHeaderRow = 13;
constexpr int kKeyRow = 14;
constexpr int kListTop = 15;
constexpr int kListBottom = 25;
constexpr int kListWidth = 79;
constexpr int kListRows = kListBottom - kListTop + 1;  // 11
constexpr int kHelpPage = 3;
constexpr int kGoalRow = shell::CommandRow + 2;  // 11

bool IsDigit(Byte c) {
  return c >= '0' && c <= '9';
}

Text<80> KeyLine() {
  Text<80> line("<Esc>  Help  0  <Enter>  ");
  line.Append(cp437::kArrowUp);
  line.Append("  ");
  line.Append(cp437::kArrowDown);
  line.Append("  <PgUp>  <PgDn>");
  return line;
}

// The TaskList line shown on a row of the list window, padded; blank past the last line.
void DrawListLine(int row, int index) {
  // TaskLineCount is the index of the last line, not the number of lines, because index 0 is a
  // line too.
  Text<79> text = index <= tasks::TaskLineCount ? TaskList[index] : Text<79>();
  shell::WriteAt(text, 1, row, kListWidth, shell::kBlue, shell::kLightGrey);
}

// Must run before TaskRow or TaskCurrent changes, since it redraws the line they point to.
void Unhighlight() {
  DrawListLine(TaskRow, TaskCurrent);
}

void Highlight() {
  shell::WriteAt(TaskList[TaskCurrent], 1, TaskRow, 0, shell::kBlue, shell::kGreen);
}

// Moves the window's lines down one row: a line comes in on the first row.
void ScrollDown() {
  console::TextColor(shell::kBlue);
  console::TextBackground(shell::kLightGrey);
  console::GotoXY(1, 1);
  console::InsLine();
}

// Moves the window's lines up one row: a line comes in on the last row.
void ScrollUp() {
  console::TextColor(shell::kBlue);
  console::TextBackground(shell::kLightGrey);
  console::GotoXY(1, 1);
  console::DelLine();
}

void MoveUp() {
  if (TaskCurrent <= 0) return;
  Unhighlight();
  --TaskCurrent;
  // On the first row the list scrolls and the highlight stays; the incoming row has no text until
  // Highlight writes the new line there.
  if (TaskRow == 1) {
    ScrollDown();
    --TaskTop;
  } else {
    --TaskRow;
  }
  Highlight();
}

void MoveDown() {
  if (TaskCurrent >= tasks::TaskLineCount) return;
  Unhighlight();
  ++TaskCurrent;
  if (TaskRow == kListRows) {
    ScrollUp();
    ++TaskTop;
  } else {
    ++TaskRow;
  }
  Highlight();
}

void PageUp() {
  Unhighlight();
  // Scrolls at most 10 lines, so that one line of the old page stays in view, and stops at the
  // top: TaskTop 4 gives 4 steps. TaskRow does not change, so the highlight keeps its screen row.
  for (int moved = 0; moved < kListRows - 1 && TaskTop > 0; ++moved) {
    ScrollDown();
    --TaskTop;
    --TaskCurrent;
    DrawListLine(1, TaskTop);
  }
  Highlight();
}

void PageDown() {
  Unhighlight();
  // TaskTop + 10 is the line on the last row. With TaskLineCount 20 and TaskTop 6 it is 16, so 4
  // steps bring it to 20 and the loop ends; a list that fits the window does not scroll.
  for (int moved = 0; moved < kListRows - 1 && TaskTop + kListRows - 1 < tasks::TaskLineCount;
       ++moved) {
    ScrollUp();
    ++TaskTop;
    ++TaskCurrent;
    DrawListLine(kListRows, TaskTop + kListRows - 1);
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
      shell::Beep();
  }
}

// Takes the chosen task line's number and fields into the task's globals.
void TakeTaskLine(const TaskLineFields& fields) {
  shell::TaskNumber = fields.taskNumber;
  shell::HasReference = fields.hasReference;
  shell::ReferenceLength = fields.hasReference ? fields.referenceLength : 0;
  shell::ReferenceText = fields.hasReference ? fields.referenceText : Text<3>();
  tasks::HasBestLength = fields.hasBestLength;
  // The task number is read from the task line and indexes BestLength, hence the range test.
  if (fields.hasBestLength && fields.taskNumber >= 1 && fields.taskNumber <= tasks::kMaxTaskNumber)
    tasks::BestLength[fields.taskNumber] = static_cast<std::int16_t>(fields.bestLength);
}

// The list and its keys until a goal is chosen (true) or Esc is pressed (false).
bool ChooseFromList(Text<80>& goal, bool& ok) {
  ShowTaskList();
  for (;;) {
    console::GotoXY(1, TaskRow);
    KeyPress key = shell::ReadKeyPair();
    if (key.Extended()) {
      ListKey(key.scan);
      continue;
    }
    switch (shell::UpCase(key.ch)) {
      case 'H':
        console::FullWindow();
        shell::HelpViewer(kHelpPage);
        ShowTaskList();
        break;
      case '0':
        ChooseOwnGoal(goal, ok);
        return true;
      case console::kKeyEnter: {
        const Text<79>& line = TaskList[TaskCurrent];
        if (!IsDigit(line.First())) break;  // headings, blank lines and the like
        if (TaskCurrent == 0) {
          ChooseOwnGoal(goal, ok);
        } else {
          TaskLineFields fields = ReadTaskLine(line);
          TakeTaskLine(fields);
          goal = fields.goal;
          ok = true;
        }
        return true;
      }
      case console::kKeyEsc:
        // EnterGoal returns at once on false, so the full window is restored here.
        console::FullWindow();
        return false;
      default:
        break;
    }
  }
}

}  // namespace

TaskLineFields ReadTaskLine(const Text<79>& line) {
  TaskLineFields f;
  const Text<80> l(line);
  f.taskNumber = LeadingNumber(l);
  int slash = l.Pos('/');
  if (slash > 0) {
    f.hasReference = true;
    f.referenceLength = tasks::NumberAfter(line, '/');
    f.referenceText = l.Copy(slash + 1, 3);
  }
  if (l.Contains('#')) {
    f.hasBestLength = true;
    f.bestLength = tasks::NumberAfter(line, '#');
  }
  int start = l.Pos(' ');
  if (start == 0) {
    // No blank after the number: the goal follows its digits directly.
    start = 1;
    while (IsDigit(l[start])) ++start;
  }
  // Cutting at both signs handles either order of the fields: A├B#4/3 becomes A├B#4 and then A├B,
  // while A├B/3#4 is already A├B after the first cut.
  Text<80> goal = RemoveBlanks(l.From(start));
  if (int p = goal.Pos('/'); p > 0) goal.Truncate(p - 1);
  if (int p = goal.Pos('#'); p > 0) goal.Truncate(p - 1);
  f.goal = goal;
  return f;
}

int GoalLanguageLevel(const Text<80>& goal) {
  if (goal.Contains('=')) return 2;
  if (goal.Contains('[')) return 1;
  return 0;
}

void ShowTaskList() {
  // The header and key rows lie outside the list window, which may still be open from an earlier
  // call. Once Window is called below, row 1 means screen row 15.
  console::FullWindow();
  Text<79> header = "==== " + shell::Message(52) + ": " + tasks::TaskFileName +
                    "=================================";
  shell::WriteAt(header, 1, kHeaderRow, kListWidth, shell::kBlack, shell::kLightGrey);
  shell::WriteAt(KeyLine(), 1, kKeyRow, kListWidth, shell::kBlack, shell::kLightGrey);
  console::Window(1, kListTop, kListWidth, kListBottom);
  for (int row = 1; row <= kListRows; ++row) DrawListLine(row, TaskTop + row - 1);
  Highlight();
  console::GotoXY(1, TaskRow);
}

void ChooseOwnGoal(Text<80>& goal, bool& ok) {
  shell::TaskNumber = 0;
  goal = Text<80>();
  shell::HasReference = false;
  ok = true;
}

void EnterGoal(Text<80>& goal, bool& ok) {
  ArityTable.fill(-1);
  ok = false;
  if (!ChooseFromList(goal, ok)) return;
  console::FullWindow();
  shell::ClearRows(shell::CommandRow, shell::CommandRow + 3, shell::kGreen);
  shell::ClearRows(kHeaderRow, kListBottom, shell::kLightGrey);
  shell::WriteAt(shell::Message(goal.Empty() ? 1 : 8), 1, shell::MessageRow, 80, shell::kLightBlue,
                 shell::kBlack);
  shell::WriteAt(goal, 1, kGoalRow, 0, shell::kBlue, shell::kGreen);
  console::GotoXY(1, kGoalRow);
  // A listed goal that already has a turnstile is taken as it stands; the student's own goal is
  // still empty here and must be typed.
  if (shell::TaskNumber == 0 || !goal.Contains(cp437::kTurnstile)) {
    EditLine(goal, SequentMode, ok, shell::CommandRow);
    if (!ok) return;
  }
  // Worked out after the editor, which may have added = or [ to the goal.
  shell::LanguageLevel = GoalLanguageLevel(goal);
  ok = rules::BuildRuleTable(shell::LanguageLevel);
  shell::UnprovableFlag = false;
  // The truth table is applied only to goals without = and [. An invalid one sets the flag but
  // leaves ok alone, so the goal is still taken.
  if (shell::LanguageLevel == 0 && !reasoning::SequentIsValid(goal)) shell::UnprovableFlag = true;
}

}  // namespace formula
