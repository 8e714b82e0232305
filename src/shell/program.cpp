#include "shell/program.hpp"

#include "console/errors.hpp"
#include "console/screen.hpp"
#include "shell/globals.hpp"
#include "shell/messages.hpp"

namespace shell {

void ResetAllState() {
  console::TheScreen() = console::Screen{};
  ResetShellGlobals();
  SetDefaultMessages();
}

int RunProgram() {
  try {
    console::SetTextMode(80);
    LoadMessages();
    return 0;
  } catch (const console::ProgramExit& e) {
    return e.code;
  }
}

}  // namespace shell
