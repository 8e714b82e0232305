// Entering the goal sequent of a task: the task list in the lower half of the screen, a task
// chosen from it or a goal of the student's own typed in the sequent editor, the bookkeeping
// fields of the chosen task line, the language level and the rule table for the goal.
#pragma once

#include "console/text.hpp"

namespace formula {

using console::Text;

/// What a task line says: "12 A,B├A&B #4/3" is task 12 with the goal A,B├A&B, the recorded
/// length 4 and the reference length 3.
struct TaskLineFields {
  int taskNumber = 0;
  /// The "/" field: its number and its first three characters as written.
  bool hasReference = false;
  int referenceLength = 0;
  Text<3> referenceText;
  /// The "#" field: the length recorded for the task.
  bool hasBestLength = false;
  int bestLength = 0;
  /// The goal sequent, without blanks and without the two fields.
  Text<80> goal;
};

/// Reads a task line (one that begins with a digit): the task number, then the goal after the
/// first blank (after the number when there is no blank), then the "#" and "/" fields.
TaskLineFields ReadTaskLine(const Text<79>& line);
/// The language level of a goal: 2 with "=", 1 with "[" and no "=", 0 with neither.
int GoalLanguageLevel(const Text<80>& goal);

/// Draws the task list (rows 13 to 25), opens the list window (rows 15 to 25, columns 1 to 79)
/// and puts the cursor at the start of the highlighted line.
void ShowTaskList();
/// The student's own goal: task number 0, an empty goal, no reference length; ok set.
void ChooseOwnGoal(Text<80>& goal, bool& ok);
/// The whole goal entry: the task list with its keys, the goal completed or typed in the sequent
/// editor when it has no turnstile, then the language level, the rule table for it and the
/// truth-table check of a propositional goal. ok is clear after Esc (or a failed rule table).
void EnterGoal(Text<80>& goal, bool& ok);

}  // namespace formula
