// The teacher's reference lengths: the built-in prover's shortest proof of every propositional
// goal of a task file, reported line by line, or written into the task lines' "/N" fields.
#pragma once

#include <string>
#include <vector>

namespace teacher {

/// What --help says of the ref command (whole lines of at most 80 columns).
extern const char* const kRefHelp;

/// "ref FILE" or "ref --write FILE"; args are the arguments after "ref". Returns the exit
/// status: 0 when every goal is a well-formed, valid sequent and every propositional one got a
/// length, 1 otherwise, 2 when the file cannot be read or written or the arguments are wrong.
int RefCommand(const std::vector<std::string>& args);

}  // namespace teacher
