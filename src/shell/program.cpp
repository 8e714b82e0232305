#include "shell/program.hpp"

#include "console/errors.hpp"
#include "console/screen.hpp"
#include "shell/commands.hpp"
#include "shell/globals.hpp"
#include "shell/help.hpp"
#include "shell/messages.hpp"
#include "shell/title.hpp"
#include "shell/writer.hpp"
#include "formula/syntax.hpp"
#include "rules/rule_table.hpp"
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
  formula::ResetFormulaState();
  tasks::ResetTaskState();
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
  return true;
}

}  // namespace

int RunProgram() {
  try {
    if (!StartUp()) return 0;
    CommandLoop();
    return 0;
  } catch (const console::ProgramExit& e) {
    return e.code;
  }
}

}  // namespace shell
