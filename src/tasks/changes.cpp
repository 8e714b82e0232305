#include "tasks/changes.hpp"

#include "tasks/kept_trees.hpp"
#include "tasks/status.hpp"
#include "tree/draw.hpp"
#include "tree/history.hpp"

namespace tasks {
namespace {

// The tree the history put back: its proved flags and the unprovable flag anew (a tree that is
// proved again records its result as any other), and the screen.
void TreeRestored(session::Session& session) {
  tree::ProofState& proof = session.proof;
  UpdateProofStatus(session, proof.Root);
  tree::RedrawTree(proof);
  KeepTree(session);
}

}  // namespace

void TreeChanged(session::Session& session, const base::Text<40>& changedAt) {
  tree::RecordChange(session.history, session.proof, changedAt);
  KeepTree(session);
}

bool UndoChange(session::Session& session) {
  if (!tree::Undo(session.history, session.proof)) return false;
  TreeRestored(session);
  return true;
}

bool RedoChange(session::Session& session) {
  if (!tree::Redo(session.history, session.proof)) return false;
  TreeRestored(session);
  return true;
}

}  // namespace tasks
