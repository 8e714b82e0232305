#include "tree/layout.hpp"

#include "tree/fixture.hpp"

namespace {

using namespace tree;
using treetest::TreeTest;

class LayoutTest : public TreeTest {
 protected:
  // A root of the given length with leaf premises of the given lengths.
  ProofNode* RootWithPremises(int rootLength, std::initializer_list<int> lengths) {
    ProofNode* root = MakeRootNode(Letters(rootLength));
    std::vector<std::string> texts;
    for (int n : lengths) texts.push_back(Letters(n, 'A'));
    root->ruleName = Text<2>("xx");
    root->premiseCount = static_cast<std::int16_t>(texts.size());
    for (size_t k = 0; k < texts.size(); ++k)
      NewPremise(proof, *root, static_cast<int>(k + 1), Text<80>(texts[k]));
    return root;
  }
};

TEST_F(LayoutTest, APremiseRowIsCentredWithTheQuotientTruncatedTowardZero) {
  struct Case {
    int premise;
    int column;
  };
  for (Case c : {Case{10, 5}, Case{21, 0}, Case{23, -1}, Case{20, 0}, Case{1, 9}, Case{40, -10}}) {
    ProofNode* root = RootWithPremises(20, {c.premise});
    SubtreeLayout l = LayoutSubtree(*root, 40);
    EXPECT_EQ(root->premises[1]->column, c.column) << c.premise;
    EXPECT_EQ(l.height, 2);
    EXPECT_EQ(l.left[1], c.column + 1);
    EXPECT_EQ(l.right[1], c.column + c.premise);
    EXPECT_EQ(l.minLeft, std::min(1, c.column + 1));
    EXPECT_EQ(l.maxRight, std::max(20, c.column + c.premise));
    ReleaseTaskNodes(proof);
  }
}

TEST_F(LayoutTest, NeighbouringPremiseTextsAreTwoBlanksApart) {
  ProofNode* root = RootWithPremises(20, {4, 6});
  SubtreeLayout l = LayoutSubtree(*root, 40);
  EXPECT_EQ(root->premises[1]->column, 4);
  EXPECT_EQ(root->premises[2]->column, 10);
  EXPECT_EQ(l.left[0], 1);
  EXPECT_EQ(l.right[0], 20);
  EXPECT_EQ(l.left[1], 5);
  EXPECT_EQ(l.right[1], 16);
  EXPECT_EQ(l.left[2], kEmptyLeft);
  EXPECT_EQ(l.right[2], kEmptyRight);
  EXPECT_EQ(l.right[40], kEmptyRight);

  ProofNode* three = RootWithPremises(3, {2, 2, 2});
  LayoutSubtree(*three, 40);
  // X = 0, 4, 8; row width 10; shift (3 - 10) / 2 = -3
  EXPECT_EQ(three->premises[1]->column, -3);
  EXPECT_EQ(three->premises[2]->column, 1);
  EXPECT_EQ(three->premises[3]->column, 5);
}

TEST_F(LayoutTest, DeeperLevelsKeepOneBlankToTheirNeighboursAndTheLevelsBesideThem) {
  // Two premises of length 2 with a premise of length 10 above each.
  ProofNode* root = RootWithPremises(3, {2, 2});
  Apply(root->premises[1], "yy", {Letters(10)});
  Apply(root->premises[2], "yy", {Letters(10)});
  SubtreeLayout l = LayoutSubtree(*root, 40);
  // Premise 2 is pushed right until its wide premise starts one blank after premise 1's.
  EXPECT_EQ(root->premises[1]->column, -5);
  EXPECT_EQ(root->premises[2]->column, 6);
  EXPECT_EQ(root->premises[1]->premises[1]->column, -4);
  EXPECT_EQ(root->premises[2]->premises[1]->column, -4);
  EXPECT_EQ(l.height, 3);
  EXPECT_EQ(l.left[2], -8);
  EXPECT_EQ(l.right[2], 12);
  EXPECT_EQ(l.minLeft, -8);
  EXPECT_EQ(l.maxRight, 12);
  // The wide premise of the second subtree also keeps a blank to the first premise's text on
  // the level below it.
  ProofNode* other = RootWithPremises(3, {12, 2});
  Apply(other->premises[2], "yy", {Letters(10)});
  LayoutSubtree(*other, 40);
  // X[2] = max(12, 12 - (-3)) + 2 = 17: the premise of length 10 starts at column 15.
  EXPECT_EQ(other->premises[2]->column - other->premises[1]->column, 17);
}

TEST_F(LayoutTest, TheDepthLimitLaysANodeOutAsALeaf) {
  ProofNode* root = RootWithPremises(20, {4, 6});
  root->premises[1]->column = 99;
  root->premises[2]->column = 99;
  SubtreeLayout l = LayoutSubtree(*root, 0);
  EXPECT_EQ(l.height, 1);
  EXPECT_EQ(root->premises[1]->column, 99);  // not reached
  EXPECT_EQ(l.right[1], kEmptyRight);
  // A node below the limit too (a print limit smaller than the node's depth).
  Apply(root->premises[1], "yy", {"├A"});
  EXPECT_EQ(LayoutSubtree(*root->premises[1], 0).height, 1);
}

TEST_F(LayoutTest, AChainOfFortyLevelsFitsTheContours) {
  ProofNode* node = MakeRootNode("├A");
  for (int depth = 1; depth <= kMaxDepth; ++depth) {
    Apply(node, "¬-", {depth % 2 ? "├B" : "├CCCC"});
    node = node->premises[1];
  }
  // A premise hung above the deepest level anyway has no room in its path: it is not followed.
  Apply(node, "¬-", {"├DDDDDDDDDD"});
  SubtreeLayout l = LayoutSubtree(*proof.Root, 40);
  EXPECT_EQ(l.height, 41);
  // The levels alternate between lengths 2 and 5, each centred on the one below.
  EXPECT_EQ(l.left[40], 0);
  EXPECT_EQ(l.right[40], 4);
  EXPECT_EQ(LayoutSubtree(*proof.Root, 30).height, 31);
  EXPECT_EQ(LayoutSubtree(*proof.Root, 99).height, 41);
}

TEST_F(LayoutTest, RelativePositionWalksDownToTheCommonAncestorAndUp) {
  ProofNode* root = RootWithPremises(20, {4, 6});
  ProofNode* left = root->premises[1];
  ProofNode* right = root->premises[2];
  Apply(right, "yy", {Letters(10)});
  ProofNode* top = right->premises[1];
  LayoutSubtree(*root, 40);
  // The wide premise above the right one keeps a blank to the left premise on the level below.
  ASSERT_EQ(left->column, 3);
  ASSERT_EQ(right->column, 10);
  ASSERT_EQ(top->column, -2);
  struct Case {
    ProofNode* a;
    int ax, ay;
    ProofNode* b;
    int bx, by;
  };
  const Case cases[] = {
      {root, 30, 25, left, 33, 23},  {root, 30, 25, top, 38, 21}, {top, 38, 21, root, 30, 25},
      {left, 33, 23, top, 38, 21},   {top, 38, 21, left, 33, 23}, {left, 33, 23, left, 33, 23},
      {right, 40, 23, left, 33, 23},
  };
  for (const Case& c : cases) {
    ScreenPlace p = RelativePosition(*c.a, c.ax, c.ay, *c.b);
    EXPECT_EQ(p.x, c.bx) << c.a->path.Str() << " to " << c.b->path.Str();
    EXPECT_EQ(p.y, c.by) << c.a->path.Str() << " to " << c.b->path.Str();
  }
}

TEST_F(LayoutTest, NearTheRootTheViewIsBasedOnTheRoot) {
  ProofNode* root = RootWithPremises(20, {4, 6});
  Apply(root->premises[2], "yy", {Letters(10)});
  for (ProofNode* current : {root, root->premises[1], root->premises[2]->premises[1]}) {
    proof.Current = current;
    ComputeView(proof);
    EXPECT_EQ(proof.ViewBase, root);
    EXPECT_EQ(proof.ViewBaseY, 25);
    EXPECT_EQ(proof.ViewDepthLimit, 6);
  }
  // The premises are placed from column 40 - 20 div 2 = 30; the root's own text is at 31.
  EXPECT_EQ(proof.ViewBaseX, 30);
  EXPECT_EQ(proof.CurrentX, 30 + 10 - 2);
  EXPECT_EQ(proof.CurrentY, 21);
  proof.Current = root;
  ComputeView(proof);
  EXPECT_EQ(proof.CurrentX, 30);
  EXPECT_EQ(proof.CurrentY, 25);
}

// A chain of nodes "├A1", "├A2", ... up to the given depth; returns the nodes by depth.
std::vector<ProofNode*> Chain(ProofState& proof, ProofNode* root, int depth) {
  std::vector<ProofNode*> nodes{root};
  for (int d = 1; d <= depth; ++d) {
    ProofNode* n = nodes.back();
    n->ruleName = Text<2>("¬-");
    n->premiseCount = 1;
    nodes.push_back(NewPremise(proof, *n, 1, Text<80>("-A" + std::to_string(d))));
  }
  return nodes;
}

TEST_F(LayoutTest, DeeperTheViewIsBasedOnTheParentWhenTheTreeAboveFillsTheArea) {
  std::vector<ProofNode*> n = Chain(proof, MakeRootNode("-A0"), 12);
  proof.Current = n[3];
  ComputeView(proof);
  EXPECT_EQ(proof.ViewBase, n[2]);
  EXPECT_EQ(proof.ViewBaseY, 23);
  EXPECT_EQ(proof.ViewDepthLimit, 7);
  EXPECT_EQ(proof.CurrentY, 21);
  EXPECT_EQ(proof.ViewBaseX, 40 - 3 / 2);
}

TEST_F(LayoutTest, AShortTreeAboveTheParentMovesTheViewBaseTowardsTheRoot) {
  struct Case {
    int chainDepth;  // the current node is the top of the chain
    int baseDepth;   // depth of the expected view base
    int baseY, limit, currentY;
  };
  const Case cases[] = {
      {3, 0, 25, 7, 19},    // base at depth 2, height 2: depth 2 <= 6 - 2 + 1, the root
      {6, 0, 25, 10, 13},   // base at depth 5, height 2: 5 <= 5, the root
      {7, 2, 23, 11, 13},   // base at depth 6: four levels down, at depth 2
      {12, 7, 23, 16, 13},  // base at depth 11: down to depth 7
  };
  for (const Case& c : cases) {
    std::vector<ProofNode*> n = Chain(proof, MakeRootNode("-A0"), c.chainDepth);
    proof.Current = n.back();
    ComputeView(proof);
    EXPECT_EQ(proof.ViewBase, n[c.baseDepth]) << c.chainDepth;
    EXPECT_EQ(proof.ViewBaseY, c.baseY) << c.chainDepth;
    EXPECT_EQ(proof.ViewDepthLimit, c.limit) << c.chainDepth;
    EXPECT_EQ(proof.CurrentY, c.currentY) << c.chainDepth;
    ReleaseTaskNodes(proof);
  }
}

TEST_F(LayoutTest, TheDrawingShiftsSoThatTheCurrentNodeIsWhollyVisible) {
  // Three wide premises: the outer ones reach beyond both edges of the screen.
  ProofNode* root = RootWithPremises(4, {50, 50, 50});
  proof.Current = root->premises[3];
  ComputeView(proof);
  // Unshifted the third premise would end far right of column 80; now it ends there.
  EXPECT_EQ(proof.CurrentX, 31);
  EXPECT_EQ(proof.ViewBaseX, 31 - root->premises[3]->column);
  proof.Current = root->premises[1];
  ComputeView(proof);
  EXPECT_EQ(proof.CurrentX, 1);
  EXPECT_EQ(proof.ViewBaseX, 1 - root->premises[1]->column);
  // The middle one fits where it is.
  proof.Current = root->premises[2];
  ComputeView(proof);
  EXPECT_EQ(proof.ViewBaseX, 38);
  EXPECT_EQ(proof.CurrentX, 38 + root->premises[2]->column);
}

TEST_F(LayoutTest, BarsCoverTheTextAndThePremiseRow) {
  ProofNode* root = RootWithPremises(20, {4, 6});
  LayoutSubtree(*root, 40);
  BarSpan bar = BarColumns(*root, 10, 40);
  EXPECT_EQ(bar.start, 10);
  EXPECT_EQ(bar.end, 29);
  ProofNode* wide = RootWithPremises(4, {10, 3});
  LayoutSubtree(*wide, 40);
  bar = BarColumns(*wide, 10, 40);
  EXPECT_EQ(bar.start, 10 + wide->premises[1]->column);
  EXPECT_EQ(bar.end, 10 + wide->premises[2]->column + 2);
  // At the depth limit the premises are not laid out: the bar stays over the node's own text.
  bar = BarColumns(*wide, 10, 0);
  EXPECT_EQ(bar.start, 10);
  EXPECT_EQ(bar.end, 13);
  Close(wide->premises[2]);
  bar = BarColumns(*wide->premises[2], 5, 40);
  EXPECT_EQ(bar.start, 5);
  EXPECT_EQ(bar.end, 7);
}

}  // namespace
