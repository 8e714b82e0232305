// The session the printing and file tests start from: one task, A,B├A&B, proved by ├& and two
// axioms in a new results file "ann.RES".
#pragma once

#include <filesystem>
#include <string>

#include "harness/session.hpp"

namespace conjunction {

/// From the start: the goal chosen and proved.
inline const std::string kProved = harness::kNewFile + "<Down><Enter>R<Enter>A<Right>A";

/// A session whose task file holds the one task.
inline harness::Session Session() {
  return harness::Session({harness::File{"tasks.TSK", "1 A,B├A&B /3\n"}});
}

/// Runs the keys afresh: the results file of the last run is removed first.
inline void RunAgain(harness::Session& s, const std::string& keys) {
  std::filesystem::remove(s.Folder() / "ann.RES");
  s.Run(keys);
}

}  // namespace conjunction
