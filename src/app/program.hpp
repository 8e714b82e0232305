// The main program: start-up, the task loop and the command loop.
#pragma once

#include "reasoning/prover.hpp"

namespace app {

/// The whole program on the installed console back end. Returns the exit code of a regular end,
/// or 128 + the signal's number after a signal, once the results file is saved; run-time errors
/// leave as console::RunTimeError.
int RunProgram();

/// Every subsystem's state back to a fresh start, the screen model included.
void ResetAllState();

/// Gives the screen services the work they call for from the subsystems above them: the help
/// viewer's redraw of the tree.
void InstallServices();

/// The teacher key F10 of the rule menu and of the formula editor: the prover asked about the
/// current node in a request mode.
void AskTeacher(reasoning::ProverMode mode);

}  // namespace app
