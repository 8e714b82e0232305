// The unfinished trees kept beside the results file, so that a student who quits, or whose
// window closes, goes on with a task later where the tree was left.
//
// The file "NAME.KEP" beside "NAME.RES" is a file of proofs by task number: one entry for each
// task whose tree is in progress (it has steps and is not yet proved), written anew through a
// file beside it at every change of the tree, and taken away when no entry is left. The
// student's own goals are not kept. A file under that name that is not one of the program's (a
// folder, a link, a FIFO, text that is no entries) is left alone, and no tree is kept in it.
#pragma once

#include <string>

#include "base/text.hpp"
#include "session/session.hpp"

namespace tasks {

/// The name of the file of kept trees beside a results file: its name with ".KEP" for the
/// extension.
std::string KeptTreesFileName(const base::Text<80>& resultsFileName);

/// After every change of the tree: a tree in progress replaces the task's entry, a proved tree
/// or the bare goal drops it.
void KeepTree(session::Session& session);
/// Whether the tree on the screen is kept for next time.
bool TreeIsKept(const session::Session& session);
/// Once a task's goal is the root of a fresh tree: when a tree of the task is kept, asks whether
/// to go on with it. Yes hangs it as it was, recounts the steps, runs the proof status, makes the
/// first open sequent current and redraws the tree (true); no drops it. A kept tree that is
/// damaged, of another goal, or holds a step that is no rule step is refused with a message and
/// never hung, and so is a file that cannot be used.
bool OfferKeptTree(session::Session& session);

}  // namespace tasks
