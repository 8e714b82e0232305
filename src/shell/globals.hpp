// The program-wide state of the main program: the screen regions, the proof being worked on
// and the task's flags. Every Part of the program reads these; one thread, no copies.
#pragma once

#include "console/keys.hpp"
#include "console/text.hpp"

namespace tree {
struct ProofNode;
}

namespace shell {

// Screen regions, fixed for the whole run.
inline constexpr int StatusRow = 1;     // task marks from column 1, score line from 56
inline constexpr int RuleTableTop = 2;  // the rule table takes rows 2 to 8
inline constexpr int RuleTableHeight = 7;
inline constexpr int CommandRow = RuleTableTop + RuleTableHeight;  // 9: command and key lines
inline constexpr int MessageRow = CommandRow + 1;                  // 10: messages and questions
inline constexpr int TreeTop = CommandRow + 2;                     // 11: the tree area to row 25

// Colours of the PC console.
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kBrown = 6, kLightGrey = 7, kLightBlue = 9,
                     kYellow = 14, kWhite = 15, kBlinkingBlue = 128 + 1;

/// The root of the current task's proof tree.
extern tree::ProofNode* Root;
/// The node the student works on; all node commands act on it.
extern tree::ProofNode* Current;
/// Screen column and row of the current node's text.
extern int CurrentX, CurrentY;
/// The drawn part of the tree: its lowest node, that node's screen place, the deepest level.
extern tree::ProofNode* ViewBase;
extern int ViewBaseX, ViewBaseY, ViewDepthLimit;
/// Number of nodes in the tree.
extern int StepCount;
/// The student's error counter, saved in the results file.
extern int ErrorCount;
/// True while a task's tree is on the screen.
extern bool TaskActive;
/// True while the tree holds a propositional sequent that is not valid; rule steps are refused.
extern bool UnprovableFlag;
/// True once the student asked the built-in teacher (F10) during the task; the task is then not
/// scored.
extern bool TeacherHelpUsed;
/// 0 propositional, 1 predicate logic, 2 predicate logic with equality.
extern int LanguageLevel;
/// Number of the current task in the task file; 0 for a goal typed by the student.
extern int TaskNumber;
/// The chosen task line's reference length ("/" field): whether there is one, its value, and
/// its first three characters as written (shown after the step count).
extern bool HasReference;
extern int ReferenceLength;
extern console::Text<3> ReferenceText;
/// The ok flag shared by the steps of the command in progress.
extern bool CommandOk;
/// The last key read as a command, and a key read only to wait.
extern console::KeyPress LastKey, WaitKey;

/// Back to the state of a fresh start (before the title screen).
void ResetShellGlobals();

}  // namespace shell
