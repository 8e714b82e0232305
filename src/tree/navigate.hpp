// Moving the current node through the proof tree with the arrow keys.
#pragma once

#include "base/text.hpp"
#include "tree/node.hpp"

namespace tree {

/// Moves the current node for an arrow key's scan code (72 up to the first premise, 80 down to
/// the conclusion, 75 left and 77 right to the neighbouring premises). Only the two texts change
/// when the new current node is fully in view; otherwise the tree is redrawn around it. Without
/// a target, and for other codes, nothing happens.
void MoveCursor(ProofState& proof, base::Byte scanCode);

}  // namespace tree
