#include "shell/program.hpp"

#include "console/errors.hpp"
#include "console/screen.hpp"
#include "formula/goal.hpp"
#include "formula/syntax.hpp"
#include "rules/menu.hpp"
#include "rules/rule_table.hpp"
#include "shell/commands.hpp"
#include "shell/globals.hpp"
#include "shell/help.hpp"
#include "shell/messages.hpp"
#include "shell/title.hpp"
#include "shell/writer.hpp"
#include "tasks/task_files.hpp"
#include "tasks/task_list.hpp"
#include "tree/node.hpp"

namespace shell {

void ResetAllState() {
  console::TheScreen() = console::Screen{};
  console::FullWindow();
  ResetShellGlobals();
  SetDefaultMessages();
  SetDefaultHelp();
  tree::ResetTreeState();
  rules::ResetRuleTableState();
  rules::ResetRuleApplicationState();
  formula::ResetFormulaState();
  tasks::ResetTaskState();
  tasks::ResetTaskFilesState();
}

namespace {

// Start-up, in its fixed order. False when a step failed and the program ends.
bool StartUp() {
  ShowTitle(kBlue, kLightGrey);
  console::SetTextMode(80);
  LoadMessages();
  LoadHelp();
  TaskActive = false;
  TeacherHelpUsed = false;
  LanguageLevel = 2;
  rules::ReserveRuleSlots();
  if (!rules::BuildRuleTable(LanguageLevel)) return false;
  HelpViewer(1);
  if (!tasks::OpenResultsFiles()) return false;
  return tasks::LoadTaskList();
}

// After goal entry was left without a goal: true to enter another goal, false to end.
bool AnotherGoal() {
  for (;;) {
    WriteAt(Message(2), 1, MessageRow, 79, kLightBlue, kBlack);
    Byte answer = UpCase(ReadKeyPair().ch);
    ClearRows(MessageRow, MessageRow, kBlack);
    if (answer == 'J' || answer == 'Y') return true;
    if (answer == 'E' || answer == 'N') return false;
  }
}

// The goal is the root of a fresh tree: the student works on it from now on.
void StartProof(tree::ProofNode& root) {
  tree::MakeRoot(root);
  StepCount = 1;
  TaskActive = true;
  Current = &root;
  ViewBase = &root;
  CurrentX = ViewBaseX = root.column;
  CurrentY = ViewBaseY = 25;
  WriteAt(root.text, root.column, 25, 0, kBlue, kGreen);
  ClearRows(TreeTop, TreeTop + 3, kLightGrey);
}

// One pass per task until the student ends the program.
void TaskLoop() {
  for (;;) {
    TaskActive = false;
    ClearRows(CommandRow, 25, kLightGrey);
    // The last task's nodes all go back before the new root is taken.
    tree::ReleaseTaskNodes();
    Root = tree::NewTaskNode();
    console::GotoXY(1, CommandRow + 3);
    bool ok = false;
    formula::EnterGoal(Root->text, ok);
    if (!ok) {
      if (AnotherGoal()) continue;
      return;
    }
    StartProof(*Root);
    if (CommandLoop() == LoopEnd::Quit) return;
    TeacherHelpUsed = false;
  }
}

}  // namespace

int RunProgram() {
  try {
    if (!StartUp()) return 0;
    TaskLoop();
    return 0;
  } catch (const console::ProgramExit& e) {
    return e.code;
  }
}

}  // namespace shell
