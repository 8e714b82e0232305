#include "app/program.hpp"

#include "app/commands.hpp"
#include "app/title.hpp"
#include "base/message_numbers.hpp"
#include "console/errors.hpp"
#include "console/screen.hpp"
#include "formula/syntax.hpp"
#include "hints/hints.hpp"
#include "menu/menu.hpp"
#include "menu/rule_table.hpp"
#include "tasks/goal.hpp"
#include "tasks/results_file.hpp"
#include "tasks/task_files.hpp"
#include "tasks/work.hpp"
#include "tree/draw.hpp"
#include "tree/node.hpp"
#include "ui/display.hpp"
#include "ui/help.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace app {

using ui::kBlue;
using ui::kGreen;
using ui::kLightGrey;

void AskTeacher(reasoning::ProverMode mode) {
  if (!tree::Proof.Current) return;
  // Asking costs the task its score, whatever the answer. The first time in a task that would
  // have been scored, the student is told so before the answer comes.
  const bool firstHelp = tasks::Work.TaskNumber > 0 && !tasks::Work.TeacherHelpUsed;
  tasks::Work.TeacherHelpUsed = true;
  if (firstHelp) ui::ShowRefusal(ui::Message(msg::kTaskNoLongerScored), ui::Quietly());
  hints::AskProver(*tree::Proof.Current, mode);
}

void InstallServices() {
  ui::Display.redrawTree = tree::RedrawTree;
}

void ResetAllState() {
  console::TheScreen() = console::Screen{};
  console::FullWindow();
  ui::Display = {};
  ui::SetDefaultMessages();
  ui::SetDefaultHelp();
  tree::Proof = {};
  menu::RuleTable = {};
  menu::Application = {};
  tasks::Work = {};
  hints::Hints = {};
  InstallServices();
}

namespace {

// Start-up, in its fixed order. False when a step failed and the program ends.
bool StartUp() {
  ShowTitle(kBlue, kLightGrey);
  console::SetTextMode(80);
  ui::LoadMessages();
  ui::LoadHelp();
  ui::Display.TaskActive = false;
  tasks::Work.TeacherHelpUsed = false;
  menu::BuildRuleTable(rules::LanguageLevel::kEquality);
  ui::HelpViewer(1);
  if (!tasks::OpenResultsFiles()) return false;
  return tasks::LoadTaskList();
}

// After goal entry was left without a goal: true to enter another goal, false to end.
bool AnotherGoal() {
  for (;;) {
    ui::WriteAt(ui::Message(msg::kAnotherTask), 1, ui::MessageRow, 79, ui::kLightBlue, ui::kBlack);
    const base::Byte answer = ui::UpCase(ui::ReadKeyPair().ch);
    ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
    if (answer == 'J' || answer == 'Y') return true;
    if (answer == 'E' || answer == 'N') return false;
  }
}

// The goal is the root of a fresh tree: the student works on it from now on.
void StartProof(tree::ProofNode& root) {
  tree::ProofState& proof = tree::Proof;
  const tasks::WorkState& work = tasks::Work;
  tree::MakeRoot(root);
  proof.StepCount = 1;
  proof.bar = {work.TaskNumber, work.HasReference, work.ReferenceText};
  ui::Display.TaskActive = true;
  proof.Current = &root;
  proof.ViewBase = &root;
  proof.CurrentX = proof.ViewBaseX = root.column;
  proof.CurrentY = proof.ViewBaseY = 25;
  ui::WriteAt(root.text, root.column, 25, 0, kBlue, kGreen);
  ui::ClearRows(ui::TreeTop, ui::TreeTop + 3, kLightGrey);
}

// One pass per task until the student ends the program.
void TaskLoop() {
  for (;;) {
    ui::Display.TaskActive = false;
    ui::ClearRows(ui::CommandRow, 25, kLightGrey);
    // The last task's nodes all go back before the new root is taken.
    tree::ReleaseTaskNodes();
    tree::ProofNode* root = tree::NewTaskNode();
    tree::Proof.Root = root;
    console::GotoXY(1, ui::CommandRow + 3);
    bool ok = false;
    tasks::EnterGoal(root->text, ok);
    if (!ok) {
      if (AnotherGoal()) continue;
      return;
    }
    StartProof(*root);
    if (CommandLoop() == LoopEnd::Quit) return;
    tasks::Work.TeacherHelpUsed = false;
  }
}

}  // namespace

int RunProgram() {
  InstallServices();
  try {
    if (!StartUp()) return 0;
    TaskLoop();
    return 0;
  } catch (const console::ProgramExit& e) {
    return e.code;
  } catch (const console::EndingSignal& e) {
    tasks::LeaveResultsFile();
    return 128 + e.signal;
  }
}

}  // namespace app
