// The command loop: one key per pass, dispatched to the command it names.
#pragma once

#include "session/session.hpp"

namespace app {

/// What ended the command loop.
enum class LoopEnd { Quit, NewTask };

/// Runs the command loop on the current task until the student quits or starts a new task.
LoopEnd CommandLoop(session::Session& session);

}  // namespace app
