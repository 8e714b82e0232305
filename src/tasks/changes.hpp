// What follows every change of the student's proof tree: the change joins the history that
// undo and redo go through, and the tree is kept beside the results file.
#pragma once

#include "base/text.hpp"
#include "session/session.hpp"

namespace tasks {

/// After a change of the tree (a rule step, an axiom, a link, a deletion, the steps taken away
/// because they were more than needed), made at the node with the path changedAt, once the proof
/// status is recomputed and the tree redrawn.
void TreeChanged(session::Session& session, const base::Text<40>& changedAt);
/// Backspace and the redo key: the tree before the last change (the cursor where it was made),
/// or the tree after the change undone last; the proof status recomputed and the tree redrawn.
/// False, with nothing changed, when there is nothing to undo or redo.
bool UndoChange(session::Session& session);
bool RedoChange(session::Session& session);

}  // namespace tasks
