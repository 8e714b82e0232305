// Writing the results file: the task list with the student's error count and name, closed by
// a checksum line so that results edited by hand are refused when the file is read back.
#pragma once

#include <cstdint>
#include <string>

#include "session/work.hpp"

namespace tasks {

/// The checksum over task list lines TaskLineCount down to 1. Its three constants are fixed
/// forever: every results file ever written depends on them.
std::int32_t ResultsChecksum(const session::WorkState& work);
/// The bytes SaveResults writes: lines 1 to TaskLineCount and the "$KS=" line, each ended by a
/// line feed. Sets the error line (second to last) from ErrorCount first.
std::string ResultsFileContents(session::WorkState& work);
/// Writes the results file. The new contents go to a file beside it that replaces the old one
/// only once complete, so a failure never leaves a truncated or empty results file.
void SaveResults(session::WorkState& work);
/// As the program ends by a signal: saves the results file when it holds the task list, and
/// takes a new one away while it is still empty (ended in its task-file or name dialogue).
void LeaveResultsFile(session::WorkState& work);

}  // namespace tasks
