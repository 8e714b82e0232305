#include "app/program.hpp"

#include "app/commands.hpp"
#include "app/title.hpp"
#include "console/errors.hpp"
#include "console/screen.hpp"
#include "hints/hints.hpp"
#include "menu/rule_table.hpp"
#include "tasks/goal.hpp"
#include "tasks/kept_trees.hpp"
#include "tasks/results_file.hpp"
#include "tasks/task_files.hpp"
#include "tree/draw.hpp"
#include "tree/history.hpp"
#include "tree/node.hpp"
#include "ui/help.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace app {

using session::Session;
using ui::kBlue;
using ui::kGreen;
using ui::kLightGrey;

void AskTeacher(Session& session, reasoning::ProverMode mode) {
  tree::ProofNode* current = session.proof.Current;
  if (!current) return;
  // Asking costs the task its score, whatever the answer. The first time in a task that would
  // have been scored, the student is told so before the answer comes.
  const bool firstHelp = session.work.TaskNumber > 0 && !session.work.TeacherHelpUsed;
  session.work.TeacherHelpUsed = true;
  if (firstHelp) ui::ShowRefusal(session.texts.Message(msg::kTaskNoLongerScored), ui::Quietly());
  hints::AskProver(session.Hinting(), *current, mode);
}

namespace {

// Start-up, in its fixed order. False when a step failed and the program ends.
bool StartUp(Session& session) {
  ShowTitle(kBlue, kLightGrey);
  console::SetTextMode(80);
  ui::LoadMessages(session.texts.messages);
  ui::LoadHelp(session.texts.help, session.texts.messages);
  session.taskActive = false;
  session.work.TeacherHelpUsed = false;
  menu::BuildRuleTable(session.rules, rules::LanguageLevel::kEquality);
  ui::HelpViewer(session.texts.help, 1);
  if (!tasks::OpenResultsFiles(session)) return false;
  return tasks::LoadTaskList(session);
}

// After goal entry was left without a goal: true to enter another goal, false to end.
bool AnotherGoal(const Session& session) {
  for (;;) {
    ui::WriteAt(session.texts.Message(msg::kAnotherTask), 1, ui::MessageRow, 79, ui::kLightBlue,
                ui::kBlack);
    const console::Byte answer = ui::UpCase(ui::ReadKeyPair().ch);
    ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
    if (answer == 'J' || answer == 'Y') return true;
    if (answer == 'E' || answer == 'N') return false;
  }
}

// The goal is the root of a fresh tree: the student works on it from now on.
void StartProof(Session& session, tree::ProofNode& root) {
  tree::ProofState& proof = session.proof;
  const session::WorkState& work = session.work;
  tree::MakeRoot(root);
  proof.StepCount = 1;
  proof.bar = {work.TaskNumber, work.HasReference, work.ReferenceText};
  session.taskActive = true;
  proof.Current = &root;
  proof.ViewBase = &root;
  proof.CurrentX = proof.ViewBaseX = root.column;
  proof.CurrentY = proof.ViewBaseY = 25;
  ui::WriteAt(root.text, root.column, 25, 0, kBlue, kGreen);
  ui::ClearRows(ui::TreeTop, ui::TreeTop + 3, kLightGrey);
  tree::StartHistory(session.history, proof);
}

// One pass per task until the student ends the program.
void TaskLoop(Session& session) {
  tree::ProofState& proof = session.proof;
  for (;;) {
    session.taskActive = false;
    ui::ClearRows(ui::CommandRow, 25, kLightGrey);
    // The last task's nodes all go back before the new root is taken.
    tree::ReleaseTaskNodes(proof);
    tree::ProofNode* root = tree::NewTaskNode(proof);
    proof.Root = root;
    console::GotoXY(1, ui::CommandRow + 3);
    bool ok = false;
    tasks::EnterGoal(session, root->text, ok);
    if (!ok) {
      if (AnotherGoal(session)) continue;
      return;
    }
    StartProof(session, *root);
    if (tasks::OfferKeptTree(session)) tree::StartHistory(session.history, proof);
    if (CommandLoop(session) == LoopEnd::Quit) return;
    session.work.TeacherHelpUsed = false;
  }
}

}  // namespace

int RunProgram(Session& session) {
  try {
    if (!StartUp(session)) return 0;
    TaskLoop(session);
    return 0;
  } catch (const console::ProgramExit& e) {
    return e.code;
  } catch (const console::EndingSignal& e) {
    tasks::LeaveResultsFile(session.work);
    return 128 + e.signal;
  }
}

int RunProgram() {
  Session session;
  return RunProgram(session);
}

}  // namespace app
