// Moving the current node through the proof tree with the arrow keys.
#pragma once

#include <vector>

#include "base/text.hpp"
#include "tree/node.hpp"

namespace tree {

/// Moves the current node for an arrow key's scan code (72 up to the first premise, 80 down to
/// the conclusion, 75 left and 77 right to the neighbouring premises). Only the two texts change
/// when the new current node is fully in view; otherwise the tree is redrawn around it. Without
/// a target, and for other codes, nothing happens.
void MoveCursor(ProofState& proof, base::Byte scanCode);

/// The nodes of the tree in reading order, as a proof file holds them: each sequent before the
/// sequents above it, the premises from left to right. Open sequents come in this order from the
/// left of the screen to the right.
std::vector<ProofNode*> ReadingOrder(ProofNode* root);
/// An open sequent: no premises and not closed as an axiom.
bool IsOpenSequent(const ProofNode& node);
/// The next open sequent after a node in reading order, wrapping around at the end: the node
/// itself when it is the only one, the first one when after is empty, empty when none is open.
ProofNode* NextOpenSequent(ProofNode* root, const ProofNode* after);
/// The node of the tree with the given path from the root, or empty when there is none.
ProofNode* NodeAtPath(ProofNode* root, const base::Text<40>& path);
/// Makes the node current and redraws the tree around it.
void MakeCurrent(ProofState& proof, ProofNode& node);

}  // namespace tree
