// The main program: start-up, the task loop and the command loop.
#pragma once

namespace shell {

/// The whole program on the installed console back end. Returns the exit code of a regular end;
/// run-time errors leave as console::RunTimeError.
int RunProgram();

/// Every subsystem's state back to a fresh start, the screen model included.
void ResetAllState();

}  // namespace shell
