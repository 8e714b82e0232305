// The contour layout of the proof tree and the choice of the view around the current node.
#include "tree/layout.hpp"

#include <algorithm>

#include "rules/axioms.hpp"
#include "ui/regions.hpp"

namespace tree {

// Works from the leaves down: each premise's subtree is laid out in its own coordinates, pushed
// right until it clears those before it, and the whole row is then centred over the conclusion.
// The columns stored are offsets from the conclusion's start, so moving a subtree on the screen
// needs no new layout.
SubtreeLayout LayoutSubtree(ProofNode& node, int depthLimit) {
  // Keeps every level used as an index inside the contour arrays.
  const int limit = std::min(depthLimit, kMaxDepth);
  const int d = Depth(node);
  const int length = node.text.Length();
  SubtreeLayout out;
  out.left.fill(kEmptyLeft);
  out.right.fill(kEmptyRight);
  out.left[d] = 1;
  out.right[d] = length;
  out.minLeft = 1;
  out.maxRight = length;
  out.height = 1;
  const int n = LinkedPremises(node);
  if (n == 0 || d >= limit) return out;

  // Premises are placed side by side in premise 1's coordinates; acc describes all placed so far.
  std::array<int, 4> x{};
  SubtreeLayout acc = LayoutSubtree(*node.premises[1], limit);
  for (int k = 2; k <= n; ++k) {
    SubtreeLayout next = LayoutSubtree(*node.premises[k], limit);
    int m = acc.right[d + 1];
    for (int i = d + 1; i <= d + next.height; ++i) {
      // The levels just below and above are cleared too, because a bar lies between two rows and
      // reaches as far as the wider one. An empty level's -500 never wins against real text.
      int t = acc.right[i];
      if (i > d + 1) t = std::max(t, acc.right[i - 1]);
      if (i < limit) t = std::max(t, acc.right[i + 1]);
      m = std::max(m, t - next.left[i]);
    }
    // Offsets start at 0 and text at column 1, so a leaf of length 5 gives m = 5 and x = 7: the
    // next text starts at column 8, after two blanks.
    x[k] = m + 2;
    acc.height = std::max(acc.height, next.height);
    for (int i = d + 1; i <= d + next.height; ++i) {
      acc.left[i] = std::min(acc.left[i], next.left[i] + x[k]);
      acc.right[i] = std::max(acc.right[i], next.right[i] + x[k]);
    }
    acc.minLeft = std::min(acc.minLeft, next.minLeft + x[k]);
    acc.maxRight = std::max(acc.maxRight, next.maxRight + x[k]);
  }

  const int rowWidth = x[n] + node.premises[n]->text.Length();
  // Premises of lengths 5 and 7 make a row of 14. Over a conclusion of length 9 the shift is -5 /
  // 2 = -2, and the columns become -2 and 5.
  const int shift = (length - rowWidth) / 2;  // truncates toward zero
  for (int k = 1; k <= n; ++k) node.premises[k]->column = static_cast<std::int16_t>(x[k] + shift);
  out.height = acc.height + 1;
  for (int i = d + 1; i <= d + acc.height; ++i) {
    out.left[i] = acc.left[i] + shift;
    out.right[i] = acc.right[i] + shift;
  }
  out.minLeft = std::min(out.minLeft, acc.minLeft + shift);
  out.maxRight = std::max(out.maxRight, acc.maxRight + shift);
  return out;
}

// Goes down from a to the common ancestor, subtracting columns, then up to b by the digits of its
// path, adding them. The columns on the way must come from a current layout. Where a link is
// missing, x stays that of the last node reached.
ScreenPlace RelativePosition(ProofNode& a, int ax, int ay, ProofNode& b) {
  ProofNode* c = CommonAncestor(&b, &a);
  int x = ax;
  ProofNode* n = &a;
  while (n != c && n->parent) {
    x -= n->column;
    n = n->parent;
  }
  for (int i = Depth(*c) + 1; i <= Depth(b); ++i) {
    int k = b.path[i] - '0';
    if (k < 1 || k > FollowedPremises(*n) || !n->premises[k]) break;
    n = n->premises[k];
    x += n->column;
  }
  return ScreenPlace{x, ay - 2 * (Depth(b) - Depth(a))};
}

void ComputeView(ProofState& proof) {
  ProofNode* root = proof.Root;
  ProofNode* current = proof.Current;
  if (!root || !current) return;
  int span = (24 - ui::CommandRow) / 2;
  ProofNode* base = root;
  if (Depth(*current) > 2 && current->parent) {
    base = current->parent;
    span -= 1;
  }
  proof.ViewDepthLimit = std::min(Depth(*base) + span - 1, kMaxDepth);
  const int height = LayoutSubtree(*base, proof.ViewDepthLimit).height;
  proof.ViewBase = base;
  // With span 6 and height 4, a base at depth 3 gives way to the root, and one at depth 7 to its
  // ancestor at depth 5. The extra level in the test is the one gained by starting on row 25
  // instead of 23.
  if (height < span && base != root) {
    // The subtree above the parent leaves rows free: show more of the tree below it.
    if (Depth(*base) <= span - height + 1)
      proof.ViewBase = root;
    else
      proof.ViewBase = AncestorAbove(base, span - height);
    // The columns between the new base and the old one have to match this layout before positions
    // are computed from them.
    LayoutSubtree(*proof.ViewBase, proof.ViewDepthLimit);
  }
  ProofNode& viewBase = *proof.ViewBase;
  proof.ViewBaseY = &viewBase == root ? 25 : 23;
  proof.ViewBaseX = 40 - viewBase.text.Length() / 2;

  ScreenPlace place = RelativePosition(viewBase, proof.ViewBaseX, proof.ViewBaseY, *current);
  const int length = current->text.Length();
  if (place.x < 1) place.x = 1;
  // A text of length 12 at column 75 would end at 86, so it moves to 69. Working back from the
  // current node then shifts the view base by the same 6 columns, which keeps the drawn tree
  // together.
  if (place.x + length - 1 > 80) place.x = 81 - length;
  proof.CurrentX = place.x;
  proof.CurrentY = place.y;
  ScreenPlace back = RelativePosition(*current, proof.CurrentX, proof.CurrentY, viewBase);
  proof.ViewBaseX = back.x;
  proof.ViewBaseY = back.y;
}

BarSpan BarColumns(const ProofNode& node, int x, int depthLimit) {
  const int length = node.text.Length();
  const int n = LinkedPremises(node);
  if (rules::IsAxiomName(node.ruleName) || n == 0 || Depth(node) >= depthLimit)
    return BarSpan{x, x + length - 1};
  const ProofNode& first = *node.premises[1];
  // At x = 20 with length 9, first column -2 and a last premise of length 7 at column 5, the bar
  // runs from 18 to 31.
  const ProofNode& last = *node.premises[n];
  return BarSpan{std::min(x, x + first.column),
                 x + std::max(length - 1, last.column + last.text.Length() - 1)};
}

}  // namespace tree
