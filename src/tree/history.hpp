// The changes of a task's proof tree, kept so that the student can undo them one by one back to
// the tree the task started with, and redo what was undone until the next change.
//
// The history holds the tree as it was after each change, the cursor where the change left it,
// and the place the change was made at. Undo goes back to the tree before the last change with
// the cursor on that place; redo brings the tree after it back, cursor and all. Only the nodes
// that hang in a tree are kept, not the ones a deletion cut off.
#pragma once

#include <cstddef>
#include <vector>

#include "base/text.hpp"
#include "tree/node.hpp"

namespace tree {

/// The most sequents the history holds in all its trees; the oldest trees go first beyond it.
inline constexpr std::size_t kMaxHistoryNodes = 50000;

/// One tree of the history.
struct HistoryEntry {
  /// The tree after the change, its nodes only those that hang in it.
  ProofState tree;
  /// The path of the node the change was made at (empty for the tree the task started with).
  base::Text<40> changedAt;
};

/// The trees of a task, oldest first, and which of them is on the screen.
struct ProofHistory {
  std::vector<HistoryEntry> entries;
  /// The index of the entry whose tree is the one worked on.
  std::size_t at = 0;
  /// The nodes of all the entries' trees.
  std::size_t heldNodes = 0;
};

/// A copy of the proof that holds only the nodes hanging in its tree: the same sequents, rule
/// names, links, current node and view.
ProofState CompactCopy(const ProofState& proof);

/// Starts the history of a task with the tree as it is now: there is nothing to undo or redo.
void StartHistory(ProofHistory& history, const ProofState& proof);
/// Adds the tree as a change has left it, made at the node with the path changedAt. What was
/// undone before can no longer be redone.
void RecordChange(ProofHistory& history, const ProofState& proof, const base::Text<40>& changedAt);
/// Whether there is a change to undo, and one to redo.
bool CanUndo(const ProofHistory& history);
bool CanRedo(const ProofHistory& history);
/// Puts the tree before the last change into proof, the current node the one the change was made
/// at. False, and proof unchanged, when there is nothing to undo.
bool Undo(ProofHistory& history, ProofState& proof);
/// Puts the tree after the change undone last into proof, the current node where that change
/// left it. False, and proof unchanged, when there is nothing to redo.
bool Redo(ProofHistory& history, ProofState& proof);

}  // namespace tree
