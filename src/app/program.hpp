// The main program: start-up, the task loop and the command loop.
#pragma once

#include "reasoning/prover.hpp"
#include "session/session.hpp"

namespace app {

/// The whole program on the installed console back end, with a fresh session. Returns the exit
/// code of a regular end, or 128 + the signal's number after a signal, once the results file is
/// saved; run-time errors leave as console::RunTimeError.
int RunProgram();
/// The same on a session the caller owns (and may look at afterwards): a fresh one, or one whose
/// limits it has set.
int RunProgram(session::Session& session);

/// The teacher key F10 of the rule menu and of the formula editor: the prover asked about the
/// current node in a request mode. Asking marks the task as helped; the first time in a task
/// that would have been scored, the student is told so first.
void AskTeacher(session::Session& session, reasoning::ProverMode mode);

}  // namespace app
