// The layout of the proof tree: contours that pack subtrees side by side and centre each row of
// premises over its conclusion, screen positions of nodes relative to one another, and the
// choice of the part of the tree that is shown around the current node.
//
// The layout computes values and writes the column of every premise it reaches; it draws nothing.
#pragma once

#include <array>

#include "tree/node.hpp"

namespace tree {

/// Contour entries of a level that holds nothing.
inline constexpr int kEmptyLeft = 500;
inline constexpr int kEmptyRight = -500;

/// A laid-out subtree, in coordinates where its root's text takes columns 1 to its length.
struct SubtreeLayout {
  /// Leftmost and rightmost occupied column of each level, indexed by depth 0 to 40.
  std::array<int, kMaxDepth + 1> left;
  std::array<int, kMaxDepth + 1> right;
  /// Number of levels laid out (1 for a node laid out as a leaf).
  int height = 1;
  /// The extreme columns over all levels.
  int minLeft = 1;
  int maxRight = 0;
};

/// A screen column and row.
struct ScreenPlace {
  int x = 0;
  int y = 0;
};

/// The columns of a bar: from start to end, the rule name in the last two.
struct BarSpan {
  int start = 0;
  int end = 0;
};

/// Lays out the subtree of node down to depthLimit (at most 40) and sets the column of every
/// premise in it. A node at or below the limit is laid out as a leaf.
SubtreeLayout LayoutSubtree(ProofNode& node, int depthLimit);
/// Where node b's text starts, given that node a's text starts at column ax of row ay.
ScreenPlace RelativePosition(ProofNode& a, int ax, int ay, ProofNode& b);
/// The drawn part of the tree around the current node: chooses the view base and the deepest
/// level drawn, lays out, and sets the screen places of the view base and the current node.
void ComputeView(ProofState& proof);
/// The bar above a node whose text starts at column x: over its own text for an axiom, and for a
/// node at or below depthLimit (its premises were not laid out); otherwise over its text and the
/// row of its premises.
BarSpan BarColumns(const ProofNode& node, int x, int depthLimit);

}  // namespace tree
