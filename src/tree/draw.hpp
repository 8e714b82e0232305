// Drawing the proof tree in the tree area (rows 11 to 25): node texts, bars with rule names,
// the bar row under the root with the task number and the step count, and the current node's
// mark.
#pragma once

#include "tree/node.hpp"

namespace tree {

/// Writes one node's text at column x of row y (the root always at its own column), black when
/// proved and blue otherwise, on background bg; clipped to columns 1-80.
void DrawNodeText(const ProofState& proof, const ProofNode& node, int x, int y, int bg);
/// Draws, or blanks out when erase is set, everything above a node whose text starts at column
/// x of row y: its bar with the rule name and, within the view, its premises and what is above
/// them. The node's own text is not written.
void DrawSubtree(const ProofState& proof, const ProofNode& node, int x, int y, bool erase);
/// Redraws the whole tree area and the bar row around the current node, and marks it.
void RedrawTree(ProofState& proof);
/// The step count on the bar row: from column 3, with "/" and the reference length when the
/// task has one, then two bar characters.
void ShowStepCount(const ProofState& proof);

}  // namespace tree
