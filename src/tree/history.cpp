/*
 * Keeps undo and redo as whole copies of the proof tree, with an index marking the one in use. A
 * change drops the entries after that index and appends a compact copy, while undo and redo only
 * move the index and copy the entry found there back into the live proof. The running node total
 * has to match the entries, so they are added and removed through Append and Erase.
 */
#include "tree/history.hpp"

#include <utility>

#include "tree/navigate.hpp"

namespace tree {
namespace {

// The node and, depth first, the premises hanging above it, copied into the new region.
ProofNode* CopyHanging(const ProofState& from, const ProofNode& node, ProofNode* parent,
                       ProofState& to) {
  ProofNode& copy = to.nodes.emplace_back(node);
  copy.parent = parent;
  // The copied links still point into the old region. They are cleared first, so places beyond the
  // linked premises stay empty.
  copy.premises = PremiseLinks{};
  if (&node == from.Current) to.Current = &copy;
  if (&node == from.ViewBase) to.ViewBase = &copy;
  const int n = LinkedPremises(node);
  for (int k = 1; k <= n; ++k) copy.premises[k] = CopyHanging(from, *node.premises[k], &copy, to);
  return &copy;
}

void Append(ProofHistory& history, HistoryEntry entry) {
  // Counted before the move below, which takes the nodes out of entry.
  history.heldNodes += entry.tree.nodes.size();
  history.entries.push_back(std::move(entry));
  history.at = history.entries.size() - 1;
}

// The entries from first to last (not included) go.
void Erase(ProofHistory& history, std::size_t first, std::size_t last) {
  for (std::size_t i = first; i < last; ++i)
    history.heldNodes -= history.entries[i].tree.nodes.size();
  history.entries.erase(history.entries.begin() + static_cast<long>(first),
                        history.entries.begin() + static_cast<long>(last));
}

// Puts an entry's tree into proof with the current node at a path (the entry's own current node
// when the path leads nowhere).
void Restore(const HistoryEntry& entry, const base::Text<40>* cursorPath, ProofState& proof) {
  // This assignment replaces the region of proof, so node pointers taken from it earlier must not
  // be used afterwards.
  proof = entry.tree;
  if (cursorPath) {
    if (ProofNode* node = NodeAtPath(proof.Root, *cursorPath)) proof.Current = node;
  }
  if (!proof.Current) proof.Current = proof.Root;
}

}  // namespace

ProofState CompactCopy(const ProofState& proof) {
  ProofState copy;
  copy.CurrentX = proof.CurrentX;
  copy.CurrentY = proof.CurrentY;
  copy.ViewBaseX = proof.ViewBaseX;
  copy.ViewBaseY = proof.ViewBaseY;
  copy.ViewDepthLimit = proof.ViewDepthLimit;
  copy.StepCount = proof.StepCount;
  copy.bar = proof.bar;
  copy.arities = proof.arities;
  if (proof.Root) copy.Root = CopyHanging(proof, *proof.Root, nullptr, copy);
  // A current node or view base that no longer hangs in the tree was not met while copying; the
  // root takes its place.
  if (!copy.Current) copy.Current = copy.Root;
  if (!copy.ViewBase) copy.ViewBase = copy.Root;
  return copy;
}

void StartHistory(ProofHistory& history, const ProofState& proof) {
  history = ProofHistory{};
  Append(history, HistoryEntry{CompactCopy(proof), {}});
}

void RecordChange(ProofHistory& history, const ProofState& proof, const base::Text<40>& changedAt) {
  if (history.entries.empty()) {
    StartHistory(history, proof);
    return;
  }
  Erase(history, history.at + 1, history.entries.size());
  Append(history, HistoryEntry{CompactCopy(proof), changedAt});
  // The oldest trees make room; the one worked on always stays.
  std::size_t drop = 0;
  // With 50400 nodes held and the two oldest trees at 300 each, both go and 49800 remain; an index
  // of 5 then becomes 3.
  for (std::size_t held = history.heldNodes; held > kMaxHistoryNodes && drop < history.at; ++drop)
    held -= history.entries[drop].tree.nodes.size();
  Erase(history, 0, drop);
  history.at -= drop;
}

bool CanUndo(const ProofHistory& history) {
  return history.at > 0 && history.at < history.entries.size();
}

bool CanRedo(const ProofHistory& history) {
  return history.at + 1 < history.entries.size();
}

bool Undo(ProofHistory& history, ProofState& proof) {
  if (!CanUndo(history)) return false;
  // The place belongs to the entry being left, not to the one restored: going from entry 2 to
  // entry 1 puts the cursor where change 2 was made.
  const base::Text<40> place = history.entries[history.at].changedAt;
  --history.at;
  Restore(history.entries[history.at], &place, proof);
  return true;
}

bool Redo(ProofHistory& history, ProofState& proof) {
  if (!CanRedo(history)) return false;
  ++history.at;
  Restore(history.entries[history.at], nullptr, proof);
  return true;
}

}  // namespace tree
