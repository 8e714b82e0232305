// Entering the goal sequent of a task: the task list in the lower half of the screen, a task
// chosen from it or a goal of the student's own typed in the sequent editor, the bookkeeping
// fields of the chosen task line, the language level and the rule table for the goal.
#pragma once

#include "base/text.hpp"
#include "session/session.hpp"

namespace tasks {

using base::Text;

/// Draws the task list (rows 13 to 25), opens the list window (rows 15 to 25, columns 1 to 79)
/// and puts the cursor at the start of the highlighted line.
void ShowTaskList(session::Session& session);
/// The student's own goal: task number 0, an empty goal, no reference length; ok set.
void ChooseOwnGoal(session::WorkState& work, Text<80>& goal, bool& ok);
/// The whole goal entry: the task list with its keys, the goal completed or typed in the sequent
/// editor when it has no turnstile, then the language level, the rule table for it and the
/// truth-table check of a propositional goal. ok is clear after Esc.
void EnterGoal(session::Session& session, Text<80>& goal, bool& ok);

}  // namespace tasks
