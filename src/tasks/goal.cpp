/*
 * Takes the student from the task list to a goal that is ready to prove. EnterGoal runs the list's
 * key loop, opens the sequent editor when the goal still needs typing, then sets up the rules and
 * the unprovable flag. The list position lives in the session's work state and keeps TaskCurrent =
 * TaskTop + TaskRow - 1, with TaskRow counted inside the list window. List drawing needs that
 * window open, while messages, help and the editor need the full window first, so each detour ends
 * by drawing the list again.
 */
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
#include "tasks/task_files.hpp"
#include "tasks/task_line.hpp"
#include "tree/node.hpp"
#include "ui/help.hpp"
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

// The work.TaskList line shown on a row of the list window, padded; blank past the last line.
void DrawListLine(const session::WorkState& work, int row, int index) {
  Text<79> text = index <= work.TaskLineCount ? work.TaskList[index] : Text<79>();
  ui::WriteAt(text, 1, row, kListWidth, ui::kBlue, ui::kLightGrey);
}

// Has to run before TaskCurrent or TaskRow changes, because it finds the line to repaint from
// them.
void Unhighlight(const session::WorkState& work) {
  DrawListLine(work, work.TaskRow, work.TaskCurrent);
}

// Indexes TaskList without the bounds test of DrawListLine, so TaskCurrent must already lie in 0
// to TaskLineCount.
void Highlight(const session::WorkState& work) {
  ui::WriteAt(work.TaskList[work.TaskCurrent], 1, work.TaskRow, 0, ui::kBlue, ui::kGreen);
}

// Moves the window's lines down one row: a line comes in on the first row.
void ScrollDown() {
  // The colours are set first because the line that comes in is blank and takes the current
  // background.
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

// On the first row the list scrolls and the highlight stays: top 5, row 1, current 5 becomes top
// 4, row 1, current 4. The blank line that came in needs no separate drawing, as Highlight writes
// it.
void MoveUp(session::WorkState& work) {
  if (work.TaskCurrent <= 0) return;
  Unhighlight(work);
  --work.TaskCurrent;
  if (work.TaskRow == 1) {
    ScrollDown();
    --work.TaskTop;
  } else {
    --work.TaskRow;
  }
  Highlight(work);
}

// Mirror of MoveUp: from top 0, row 11, current 10 the window scrolls to top 1 and current 11,
// still on row 11.
void MoveDown(session::WorkState& work) {
  if (work.TaskCurrent >= work.TaskLineCount) return;
  Unhighlight(work);
  ++work.TaskCurrent;
  if (work.TaskRow == kListRows) {
    ScrollUp();
    ++work.TaskTop;
  } else {
    ++work.TaskRow;
  }
  Highlight(work);
}

// Scrolls by up to 10 lines, so one old line stays in view. TaskRow is kept and TaskCurrent moves
// along with TaskTop: top 4, row 3, current 6 ends at top 0, row 3, current 2. With the top
// already at 0 the highlight does not move.
void PageUp(session::WorkState& work) {
  Unhighlight(work);
  for (int moved = 0; moved < kListRows - 1 && work.TaskTop > 0; ++moved) {
    ScrollDown();
    --work.TaskTop;
    --work.TaskCurrent;
    DrawListLine(work, 1, work.TaskTop);
  }
  Highlight(work);
}

void PageDown(session::WorkState& work) {
  Unhighlight(work);
  // Stops once the last row shows line TaskLineCount. With TaskLineCount 15 and top 0 it scrolls 5
  // times, to top 5; a list that fits the window does not scroll.
  for (int moved = 0; moved < kListRows - 1 && work.TaskTop + kListRows - 1 < work.TaskLineCount;
       ++moved) {
    ScrollUp();
    ++work.TaskTop;
    ++work.TaskCurrent;
    // Each line is drawn as it comes in, since the closing Highlight fills just one row.
    DrawListLine(work, kListRows, work.TaskTop + kListRows - 1);
  }
  Highlight(work);
}

void ListKey(session::WorkState& work, Byte scan) {
  switch (scan) {
    case console::kScanUp:
      MoveUp(work);
      break;
    case console::kScanDown:
      MoveDown(work);
      break;
    case console::kScanPgUp:
      PageUp(work);
      break;
    case console::kScanPgDn:
      PageDown(work);
      break;
    default:
      ui::Beep();
  }
}

// Takes the chosen task line's number and fields into the task's globals.
void TakeTaskLine(session::WorkState& work, const TaskLineFields& fields) {
  work.TaskNumber = fields.taskNumber;
  work.HasReference = fields.hasReference;
  // Without a reference the length and text are cleared, so nothing of the previous task's
  // reference remains.
  work.ReferenceLength = fields.hasReference ? fields.referenceLength : 0;
  work.ReferenceText = fields.hasReference ? fields.referenceText : Text<3>();
  work.HasBestLength = fields.hasBestLength;
  // The task number is the index into BestLength, so the range is tested before the write. A line
  // without a best length leaves the stored entry as it was.
  if (fields.hasBestLength && fields.taskNumber >= 1 &&
      fields.taskNumber <= session::kMaxTaskNumber)
    work.BestLength[fields.taskNumber] = static_cast<std::int16_t>(fields.bestLength);
}

// A task whose goal cannot be taken: the reason on the message row, and a goal that is not well
// formed on the row below with the cursor at the fault; after a key the task list again.
void RefuseTaskGoal(session::Session& session, const Text<80>& goal,
                    const formula::SyntaxVerdict& verdict) {
  // The rows used below count from the top of the screen, so the list window has to be closed
  // first.
  console::FullWindow();
  ui::RefusalStyle style;
  if (verdict.messageNumber != msg::kTaskLineCut) {
    ui::WriteAt(goal, 1, kGoalRow, 80, ui::kBlue, ui::kLightGrey);
    // With keepCursor the cursor goes just behind the goal, column 13 for 12 characters; otherwise
    // it goes to the column the verdict names.
    style.cursorX = verdict.keepCursor ? goal.Length() + 1 : verdict.column;
    style.cursorY = kGoalRow;
  }
  ui::ShowRefusal(editor::RefusalText(session.texts.messages, verdict), style);
  ui::ClearRows(ui::MessageRow, kGoalRow, ui::kLightGrey);
  // Also reopens the list window, which the caller's key loop relies on when it goes on.
  ShowTaskList(session);
}

// The list and its keys until a goal is chosen (true) or Esc is pressed (false).
bool ChooseFromList(session::Session& session, Text<80>& goal, bool& ok) {
  session::WorkState& work = session.work;
  ShowTaskList(session);
  for (;;) {
    // Window coordinates: drawing and scrolling leave the cursor elsewhere, so it is put back
    // before each key.
    console::GotoXY(1, work.TaskRow);
    KeyPress key = ui::ReadKeyPair();
    if (key.Extended()) {
      ListKey(work, key.scan);
      continue;
    }
    switch (ui::UpCase(key.ch)) {
      case 'H':
        console::FullWindow();
        ui::HelpViewer(session.texts.help, kHelpPage);
        ShowTaskList(session);
        break;
      case '0':
        ChooseOwnGoal(work, goal, ok);
        return true;
      case console::kKeyEnter: {
        const Text<79>& line = work.TaskList[work.TaskCurrent];
        // This break leaves the switch, not the loop: Enter on such a line does nothing and the
        // next key is read.
        if (!IsTaskLine(line)) break;  // headings, blank lines and the like
        if (work.TaskCurrent == 0) {
          ChooseOwnGoal(work, goal, ok);
        } else {
          TaskLineFields fields = ReadTaskLine(line);
          // A teacher's slip in one task must not cost the student the session.
          const formula::SyntaxVerdict verdict =
              CheckTaskGoal(line, fields.goal, session.proof.arities);
          if (!verdict.ok) {
            RefuseTaskGoal(session, fields.goal, verdict);
            break;
          }
          // Comes after the check, so a refused task leaves the current task number, reference and
          // best length untouched.
          TakeTaskLine(work, fields);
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

void ShowTaskList(session::Session& session) {
  const session::WorkState& work = session.work;
  console::FullWindow();
  Text<79> header = "==== " + session.texts.Message(msg::kTaskListHeading) + ": " +
                    work.TaskFileName + "=================================";
  ui::WriteAt(header, 1, kHeaderRow, kListWidth, ui::kBlack, ui::kLightGrey);
  ui::WriteAt(KeyLine(), 1, kKeyRow, kListWidth, ui::kBlack, ui::kLightGrey);
  console::Window(1, kListTop, kListWidth, kListBottom);
  for (int row = 1; row <= kListRows; ++row) DrawListLine(work, row, work.TaskTop + row - 1);
  Highlight(work);
  console::GotoXY(1, work.TaskRow);
}

// ok here means that a choice was made, not that a goal exists; the empty goal with task number 0
// sends EnterGoal to the editor, which then decides ok.
void ChooseOwnGoal(session::WorkState& work, Text<80>& goal, bool& ok) {
  work.TaskNumber = 0;
  goal = Text<80>();
  work.HasReference = false;
  ok = true;
}

void EnterGoal(session::Session& session, Text<80>& goal, bool& ok) {
  session::WorkState& work = session.work;
  // Cleared before the list is shown, so that the new goal is not checked against the arities of
  // the last one.
  session.proof.arities = {};
  ok = false;
  if (!ChooseFromList(session, goal, ok)) return;
  console::FullWindow();
  ui::ClearRows(ui::CommandRow, ui::CommandRow + 3, ui::kGreen);
  ui::ClearRows(kHeaderRow, kListBottom, ui::kLightGrey);
  ui::WriteAt(session.texts.Message(goal.Empty() ? msg::kTypeGoal : msg::kCompleteGoal), 1,
              ui::MessageRow, 80, ui::kLightBlue, ui::kBlack);
  ui::WriteAt(goal, 1, kGoalRow, 0, ui::kBlue, ui::kGreen);
  console::GotoXY(1, kGoalRow);
  // A goal from the list that already has its turnstile skips the editor and keeps the ok set by
  // ChooseFromList. The student's own goal is edited in every case.
  if (work.TaskNumber == 0 || !goal.Contains(cp437::kTurnstile)) {
    editor::EditorContext context;
    context.arities = &session.proof.arities;
    editor::EditLine(session.texts, goal, editor::SequentMode, ok, ui::CommandRow, context);
    if (!ok) return;
  }
  // Must precede the validity check, which reads session.rules.level.
  menu::BuildRuleTable(session.rules, GoalLanguageLevel(goal));
  // Cleared first because an earlier task may have left it set, and goals above the propositional
  // level are not tested.
  work.UnprovableFlag = false;
  if (session.rules.level == rules::LanguageLevel::kPropositional &&
      !session.validity.IsValid(goal))
    work.UnprovableFlag = true;
}

}  // namespace tasks
