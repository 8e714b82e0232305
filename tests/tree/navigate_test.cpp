#include "tree/navigate.hpp"

#include <vector>

#include "console/keys.hpp"
#include "tree/draw.hpp"
#include "tree/fixture.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace {

using namespace tree;
using console::kScanDown;
using console::kScanLeft;
using console::kScanRight;
using console::kScanUp;
using treetest::TreeTest;

struct Changed {
  int x, y;
};

class NavigateTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    ui::ClearRows(ui::CommandRow, 25, ui::kLightGrey);
  }
  // A copy of the screen, taken after putting a mark into the tree area that only a full
  // redraw takes away.
  static console::Screen Snapshot() {
    console::TheScreen().cells[ui::TreeTop - 1][79].ch = '#';
    return console::TheScreen();
  }
  // The cells that differ from a copy of the screen taken before.
  static std::vector<Changed> Diff(const console::Screen& before) {
    std::vector<Changed> out;
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x)
        if (!(before.At(x, y) == console::TheScreen().At(x, y))) out.push_back({x, y});
    return out;
  }
  // Whether the changed cells are exactly the texts of two nodes on the given rows and columns.
  static void ExpectOnlyTexts(const std::vector<Changed>& changed, int x1, int y1, int len1, int x2,
                              int y2, int len2) {
    EXPECT_EQ(static_cast<int>(changed.size()), len1 + len2);
    for (const Changed& c : changed) {
      bool inFirst = c.y == y1 && c.x >= x1 && c.x < x1 + len1;
      bool inSecond = c.y == y2 && c.x >= x2 && c.x < x2 + len2;
      EXPECT_TRUE(inFirst || inSecond) << c.x << "," << c.y;
    }
  }
  // The screen as a fresh redraw would leave it for the current state.
  bool ScreenIsAFreshRedraw() {
    console::Screen now = console::TheScreen();
    RedrawTree(proof);
    return Diff(now).empty();
  }
};

TEST_F(NavigateTest, WithoutATargetNothingHappens) {
  ProofNode* root = MakeRootNode("├A&B");
  Apply(root, "├&", {"├A", "├B"});
  Close(root->premises[2]);
  RedrawTree(proof);
  struct Case {
    ProofNode* from;
    base::Byte key;
  };
  const Case cases[] = {
      {root, kScanDown},
      {root, kScanLeft},
      {root, kScanRight},
      {root->premises[1], kScanUp},  // an open leaf
      {root->premises[2], kScanUp},  // a leaf closed as an axiom
      {root->premises[1], kScanLeft},
      {root->premises[2], kScanRight},
      {root, 71},  // not an arrow
  };
  for (const Case& c : cases) {
    proof.Current = c.from;
    RedrawTree(proof);
    console::Screen before = Snapshot();
    int x = proof.CurrentX, y = proof.CurrentY;
    MoveCursor(proof, c.key);
    EXPECT_EQ(proof.Current, c.from) << c.from->path.Str() << " " << int(c.key);
    EXPECT_EQ(proof.CurrentX, x);
    EXPECT_EQ(proof.CurrentY, y);
    EXPECT_TRUE(Diff(before).empty());
  }
}

TEST_F(NavigateTest, AMoveInsideTheViewOnlyMovesTheMark) {
  ProofNode* root = MakeRootNode("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  ProofNode* left = root->premises[1];
  ProofNode* right = root->premises[2];
  Apply(right, "S+", {"B├B"});
  RedrawTree(proof);
  // Placed from 37: the premises at 35 and 42, the one above the right premise at 43.
  console::Screen before = Snapshot();
  MoveCursor(proof, kScanUp);
  EXPECT_EQ(proof.Current, left);
  EXPECT_EQ(proof.CurrentX, 35);
  EXPECT_EQ(proof.CurrentY, 23);
  ExpectOnlyTexts(Diff(before), 37, 25, 7, 35, 23, 5);
  EXPECT_EQ(CellAt(35, 23).bg, ui::kGreen);
  EXPECT_EQ(CellAt(37, 25).bg, ui::kLightGrey);

  before = Snapshot();
  MoveCursor(proof, kScanRight);
  EXPECT_EQ(proof.Current, right);
  EXPECT_EQ(proof.CurrentX, 42);
  ExpectOnlyTexts(Diff(before), 35, 23, 5, 42, 23, 5);

  before = Snapshot();
  MoveCursor(proof, kScanUp);
  EXPECT_EQ(proof.CurrentX, 43);
  EXPECT_EQ(proof.CurrentY, 21);
  ExpectOnlyTexts(Diff(before), 42, 23, 5, 43, 21, 3);

  MoveCursor(proof, kScanDown);
  before = Snapshot();
  MoveCursor(proof, kScanLeft);
  EXPECT_EQ(proof.Current, left);
  ExpectOnlyTexts(Diff(before), 42, 23, 5, 35, 23, 5);

  before = Snapshot();
  MoveCursor(proof, kScanDown);  // onto the root: the mark goes to the root's own column
  EXPECT_EQ(proof.Current, root);
  ExpectOnlyTexts(Diff(before), 35, 23, 5, 37, 25, 7);
  EXPECT_EQ(CellAt(80, ui::TreeTop).ch, '#');
  console::TheScreen().cells[ui::TreeTop - 1][79].ch = ' ';
  EXPECT_TRUE(ScreenIsAFreshRedraw());
}

// A chain of nodes "├A0" (the root), "├A1", ... up to the given depth.
std::vector<ProofNode*> Chain(ProofState& proof, ProofNode* root, int depth) {
  std::vector<ProofNode*> nodes{root};
  for (int d = 1; d <= depth; ++d) {
    ProofNode* n = nodes.back();
    n->ruleName = Text<2>("¬-");
    n->premiseCount = 1;
    nodes.push_back(NewPremise(proof, *n, 1, harness::T("├A" + std::to_string(d))));
  }
  return nodes;
}

TEST_F(NavigateTest, MovingUpPastTheDeepestDrawnLevelRedraws) {
  std::vector<ProofNode*> n = Chain(proof, MakeRootNode("├A0"), 12);
  RedrawTree(proof);
  ASSERT_EQ(proof.ViewDepthLimit, 6);
  for (int d = 1; d <= 6; ++d) {
    console::Screen before = Snapshot();
    MoveCursor(proof, kScanUp);
    ExpectOnlyTexts(Diff(before), 39, 27 - 2 * d, 3, 39, 25 - 2 * d, 3);
  }
  EXPECT_EQ(proof.ViewBase, proof.Root);
  EXPECT_EQ(proof.CurrentY, 13);
  Snapshot();
  MoveCursor(proof, kScanUp);  // to depth 7, beyond the view: its parent becomes the view base
  EXPECT_EQ(proof.Current, n[7]);
  EXPECT_EQ(proof.ViewBase, n[6]);
  EXPECT_EQ(proof.CurrentY, 21);
  EXPECT_TRUE(ScreenIsAFreshRedraw());
}

TEST_F(NavigateTest, MovingDownOntoTheViewBaseRedrawsAndOntoTheRootDoesNot) {
  std::vector<ProofNode*> n = Chain(proof, MakeRootNode("├A0"), 12);
  proof.Current = n[8];
  RedrawTree(proof);
  ASSERT_EQ(proof.ViewBase, n[7]);
  console::Screen before = Snapshot();
  MoveCursor(proof, kScanDown);
  EXPECT_EQ(proof.Current, n[7]);
  EXPECT_EQ(proof.ViewBase, n[6]);  // a new view one level lower
  EXPECT_EQ(proof.CurrentY, 21);
  EXPECT_TRUE(ScreenIsAFreshRedraw());

  proof.Current = n[1];
  RedrawTree(proof);
  before = Snapshot();
  MoveCursor(proof, kScanDown);
  EXPECT_EQ(proof.Current, n[0]);
  ExpectOnlyTexts(Diff(before), 39, 23, 3, 39, 25, 3);
}

TEST_F(NavigateTest, AMoveToANodeOutsideTheScreenColumnsRedraws) {
  ProofNode* root = MakeRootNode("├A");
  Apply(root, "xx", {Letters(50, 'a'), Letters(50, 'A'), Letters(50, 'a')});
  proof.Current = root->premises[2];
  RedrawTree(proof);
  ASSERT_EQ(proof.CurrentX, 15);
  Snapshot();
  MoveCursor(proof, kScanRight);  // would start at 67 and end beyond column 80
  EXPECT_EQ(proof.Current, root->premises[3]);
  EXPECT_EQ(proof.CurrentX, 31);
  EXPECT_TRUE(ScreenIsAFreshRedraw());
  Snapshot();
  MoveCursor(proof, kScanLeft);  // 31 - 52 would start left of column 1: a new view, unshifted
  EXPECT_EQ(proof.Current, root->premises[2]);
  EXPECT_EQ(proof.CurrentX, 15);
  EXPECT_TRUE(ScreenIsAFreshRedraw());
}

TEST_F(NavigateTest, AMoveAboveTheTreeAreaRedraws) {
  // The current node at the top of a short right branch: the view is based on the root and its
  // depth limit (10) reaches beyond the top of the tree area in the tall left branch.
  ProofNode* root = MakeRootNode("├A");
  Apply(root, "├&", {"├L", "├R"});
  std::vector<ProofNode*> left = Chain(proof, root->premises[1], 9);
  std::vector<ProofNode*> right = Chain(proof, root->premises[2], 5);
  proof.Current = right.back();
  RedrawTree(proof);
  ASSERT_EQ(proof.ViewBase, root);
  ASSERT_EQ(proof.ViewDepthLimit, 10);
  ASSERT_EQ(proof.CurrentY, 13);
  for (int i = 0; i < 5; ++i) MoveCursor(proof, kScanDown);
  MoveCursor(proof, kScanLeft);
  EXPECT_EQ(proof.Current, left[0]);
  for (int i = 0; i < 6; ++i) MoveCursor(proof, kScanUp);
  EXPECT_EQ(proof.Current, left[6]);
  EXPECT_EQ(proof.CurrentY, ui::TreeTop);  // still the same view
  EXPECT_EQ(proof.ViewBase, root);
  EXPECT_EQ(proof.ViewDepthLimit, 10);
  Snapshot();
  MoveCursor(proof, kScanUp);
  EXPECT_EQ(proof.Current, left[7]);
  // The parent's subtree is four levels high: the view base moves two levels down.
  EXPECT_EQ(proof.ViewBase, left[4]);
  EXPECT_EQ(proof.CurrentY, 17);
  EXPECT_TRUE(ScreenIsAFreshRedraw());
}

}  // namespace
