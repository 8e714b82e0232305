/*
 * Builds small proof trees and checks what each node operation leaves in the nodes, the proof and
 * the screen. The trees grow in the region owned by the fixture's proof, where a node is reached
 * through 1-based premise links and identified by its path of premise positions. Resetting,
 * counting, refusing, releasing and copying are then checked against those links and paths.
 * Counting and refusing also write to the screen, so their tests read cells back. The copying test
 * relies on two helpers, one comparing node contents and one checking where the links point.
 */
#include "tree/node.hpp"

#include "tree/fixture.hpp"
#include "ui/regions.hpp"

namespace {

using namespace tree;
using treetest::TreeTest;

class NodeTest : public TreeTest {};

// The fields start with leftover values so that MakeRoot's reset shows; only the text must
// survive. The column counts characters, not UTF-8 bytes: "A├B" is 3 long.
TEST_F(NodeTest, RootIsAFreshLeafCentredOnTheBottomRow) {
  ProofNode* root = NewTaskNode(proof);
  root->text = harness::T("A├B");
  root->ruleName = Text<2>("Ax");
  root->proved = true;
  root->premiseCount = 2;
  root->path = Text<40>("12");
  root->shortestLength = 4;
  MakeRoot(*root);
  EXPECT_EQ(harness::Utf8(root->text), "A├B");
  EXPECT_FALSE(root->proved);
  EXPECT_EQ(root->ruleName.Str(), "**");
  EXPECT_EQ(root->premiseCount, 0);
  EXPECT_EQ(root->parent, nullptr);
  EXPECT_TRUE(root->path.Empty());
  EXPECT_EQ(root->shortestLength, 0);
  EXPECT_EQ(root->column, 39);  // (80 - 3) div 2 + 1
  root->text = Text<80>(Letters(20));
  MakeRoot(*root);
  // (80 - 20) div 2 + 1 = 31.
  EXPECT_EQ(root->column, 31);
}

TEST_F(NodeTest, PremisesCarryTheirPathAndParent) {
  ProofNode* root = MakeRootNode("A&B├C");
  Apply(root, "&├", {"A,B├C"});
  ProofNode* p = root->premises[1];
  Apply(p, "S~", {"B,A├C", "x├y", "z├w"});
  ProofNode* third = p->premises[3];
  EXPECT_EQ(third->parent, p);
  // One digit per level: first premise of the root, then third premise of that node.
  EXPECT_EQ(third->path.Str(), "13");
  EXPECT_EQ(third->ruleName.Str(), "**");
  EXPECT_EQ(Depth(*third), 2);
  EXPECT_EQ(PositionAmongPremises(*third), 3);
  EXPECT_EQ(PositionAmongPremises(*root), 0);

  // The call itself hangs the node into link 1 of its parent and extends the path "13" to "131".
  ProofNode* read = NewReadNode(proof, *third, 1, harness::T("y├y"), Text<2>("Ax"), 0);
  EXPECT_EQ(third->premises[1], read);
  EXPECT_EQ(read->path.Str(), "131");
  EXPECT_EQ(read->ruleName.Str(), "Ax");
  EXPECT_FALSE(read->proved);  // recomputed by the proof status afterwards
}

TEST_F(NodeTest, CommonAncestorComparesPaths) {
  ProofNode* root = MakeRootNode("├A");
  Apply(root, "├&", {"├B", "├C"});
  ProofNode* left = root->premises[1];
  ProofNode* right = root->premises[2];
  Apply(left, "¬-", {"├D"});
  ProofNode* leftUp = left->premises[1];
  Apply(right, "¬-", {"├E"});
  ProofNode* rightUp = right->premises[1];
  struct Case {
    ProofNode* a;
    ProofNode* b;
    ProofNode* expected;
  };
  // Paths here are "1" and "2" for left and right, "11" and "21" above them. "11" and "21" share
  // no first digit, which leaves the root; "1" begins "11", so left is its own answer. A null
  // argument yields the other node.
  const Case cases[] = {
      {leftUp, leftUp, leftUp}, {leftUp, root, root},    {root, leftUp, root},
      {left, right, root},      {left, leftUp, left},    {leftUp, left, left},
      {leftUp, rightUp, root},  {nullptr, right, right}, {right, nullptr, right},
  };
  for (const Case& c : cases) EXPECT_EQ(CommonAncestor(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST_F(NodeTest, CountNodesOnTheRootShowsTheStepCount) {
  ProofNode* root = MakeRootNode("├A&B");
  EXPECT_EQ(CountNodes(proof, root), 1);
  EXPECT_EQ(proof.StepCount, 1);
  EXPECT_EQ(Cells(3, 5, 24), "1══");
  Apply(root, "├&", {"├A", "├B"});
  EXPECT_EQ(CountNodes(proof, root->premises[1]), 1);
  EXPECT_EQ(proof.StepCount, 1);  // only the root's count is the step count
  EXPECT_EQ(CountNodes(proof, root), 3);
  EXPECT_EQ(proof.StepCount, 3);
  EXPECT_EQ(Cells(3, 5, 24), "3══");
  EXPECT_EQ(CellAt(3, 24).fg, ui::kBlue);
  EXPECT_EQ(CellAt(3, 24).bg, ui::kLightGrey);
  // Reopening cuts the links, and the count follows links, so it falls from 3 back to 1.
  ReopenNode(*root);
  EXPECT_EQ(root->ruleName.Str(), "**");
  EXPECT_EQ(root->premises[1], nullptr);
  EXPECT_EQ(CountNodes(proof, root), 1);
}

TEST_F(NodeTest, StepCountShowsTheReferenceLength) {
  ProofNode* root = MakeRootNode("├A");
  proof.bar.hasReference = true;
  proof.bar.reference = Text<3>("12");
  CountNodes(proof, root);
  EXPECT_EQ(Cells(3, 8, 24), "1/12══");
}

TEST_F(NodeTest, TheDeepestLevelIsFortyAndRefusesPremises) {
  ProofNode* node = MakeRootNode("├A");
  for (int depth = 1; depth <= kMaxDepth; ++depth) {
    EXPECT_TRUE(CanHavePremises(*node));
    Apply(node, "¬-", {"├A"});
    node = node->premises[1];
  }
  EXPECT_EQ(node->path.Length(), 40);
  EXPECT_FALSE(CanHavePremises(*node));
  // The root has depth 0 and an empty path, so 40 levels above it make 41 nodes.
  EXPECT_EQ(CountNodes(proof, proof.Root), 41);

  // The refusal waits for a key, so exactly one is supplied; Exhausted below shows that it was
  // consumed. The backend is local to this test, and TearDown detaches it.
  console::MemoryBackend keys(*console::ParseKeys("x"));
  console::SetBackend(&keys);
  EXPECT_FALSE(CheckRoomForPremises(state.texts.messages, *node));
  EXPECT_EQ(RowText(ui::MessageRow).substr(0, 8), "Msg. 71 ");
  EXPECT_EQ(CellAt(1, ui::MessageRow).fg, ui::kLightBlue);
  EXPECT_EQ(CellAt(80, ui::MessageRow).bg, ui::kBlack);
  EXPECT_EQ(keys.Bells(), 1);
  EXPECT_TRUE(keys.Exhausted());
  EXPECT_EQ(node->premiseCount, 0);
  // The parent at depth 39 still has room: no message, and the bell count stays at 1.
  EXPECT_TRUE(CheckRoomForPremises(state.texts.messages, *node->parent));
  EXPECT_EQ(keys.Bells(), 1);
}

TEST_F(NodeTest, LinkedPremisesStopAtAnEmptyOrMisplacedLink) {
  ProofNode* root = MakeRootNode("├A");
  Apply(root, "├&", {"├B", "├C"});
  EXPECT_EQ(LinkedPremises(*root), 2);
  root->premiseCount = 3;  // a third link that was never set
  EXPECT_EQ(LinkedPremises(*root), 2);
  root->premiseCount = 7;  // more than a node can hold
  EXPECT_EQ(FollowedPremises(*root), 3);
  // A wrong digit of the right length does not end the count, but the empty path below does: it is
  // no longer than the root's own.
  root->premises[2]->path = Text<40>("1");
  EXPECT_EQ(LinkedPremises(*root), 2);
  root->premises[2]->path = Text<40>("");
  EXPECT_EQ(LinkedPremises(*root), 1);
}

TEST_F(NodeTest, ReleasingTheRegionEmptiesTheTree) {
  ProofNode* root = MakeRootNode("├A");
  Apply(root, "├&", {"├B", "├C"});
  proof.ViewBase = root;
  EXPECT_EQ(TaskNodeCount(proof), 3);
  // Root, Current and ViewBase point into the region, so they must become null with it. The local
  // root must not be used after this.
  ReleaseTaskNodes(proof);
  EXPECT_EQ(TaskNodeCount(proof), 0);
  EXPECT_EQ(proof.Root, nullptr);
  EXPECT_EQ(proof.Current, nullptr);
  EXPECT_EQ(proof.ViewBase, nullptr);
}

// Every node of the tree as "sequent|rule|path", and whether every link of the proof points into
// its own region.
std::vector<std::string> Shape(const ProofState& p) {
  std::vector<std::string> out;
  // Nodes are listed in the region's order, so equal shapes also mean equal order. Links are not
  // part of the shape.
  for (const ProofNode& n : p.nodes)
    out.push_back(harness::Utf8(n.text) + "|" + harness::Utf8(n.ruleName) + "|" + n.path.Str());
  return out;
}
bool LinksStayInside(const ProofState& p) {
  // Membership is decided by address, so a null link counts as outside.
  auto inside = [&p](const ProofNode* n) {
    for (const ProofNode& m : p.nodes)
      if (&m == n) return true;
    return false;
  };
  for (const ProofNode& n : p.nodes) {
    if (n.parent && !inside(n.parent)) return false;
    // The inside test comes first, so parent is read only from a node known to be in this region.
    for (int k = 1; k <= n.premiseCount; ++k)
      if (!inside(n.premises[k]) || n.premises[k]->parent != &n) return false;
  }
  // Root and Current are required; ViewBase may be null.
  return inside(p.Root) && inside(p.Current) && (!p.ViewBase || inside(p.ViewBase));
}

TEST_F(NodeTest, ACopyOfTheProofIsASnapshotThatPutsItBack) {
  ProofNode* root = MakeRootNode("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  Close(root->premises[1]);
  proof.Current = root->premises[2];
  proof.ViewBase = root;
  proof.StepCount = 3;
  const std::vector<std::string> before = Shape(proof);

  // Copying has to re-point every link at the copy's own nodes; links left on the original would
  // follow its later changes.
  const ProofState snapshot = proof;
  EXPECT_EQ(Shape(snapshot), before);
  EXPECT_TRUE(LinksStayInside(snapshot));
  EXPECT_EQ(snapshot.Current->path.Str(), "2");
  EXPECT_EQ(snapshot.StepCount, 3);

  // Work goes on in the proof; the snapshot keeps what it had.
  Apply(proof.Current, "¬-", {"A,B├¬¬B"});
  proof.Current->text = harness::T("A,B├C");
  EXPECT_EQ(Shape(snapshot), before);

  // Going back drops the premise added meanwhile, from 4 nodes to 3. The checks go through
  // proof.Current instead of node pointers taken earlier.
  proof = snapshot;
  EXPECT_EQ(Shape(proof), before);
  EXPECT_TRUE(LinksStayInside(proof));
  EXPECT_EQ(proof.Current->premiseCount, 0);
  EXPECT_EQ(TaskNodeCount(proof), 3);
  // An assignment that emptied its target before reading the source would lose the tree here.
  proof = proof;  // a copy onto itself changes nothing
  EXPECT_EQ(Shape(proof), before);
  EXPECT_TRUE(LinksStayInside(proof));
}

TEST_F(NodeTest, AncestorAboveStopsAtTheRoot) {
  ProofNode* root = MakeRootNode("├A");
  Apply(root, "¬-", {"├B"});
  ProofNode* p = root->premises[1];
  Apply(p, "¬-", {"├C"});
  ProofNode* q = p->premises[1];
  EXPECT_EQ(AncestorAbove(q, 0), q);
  EXPECT_EQ(AncestorAbove(q, 1), p);
  // q is only two levels up, so five steps end at the root instead of running into its null
  // parent.
  EXPECT_EQ(AncestorAbove(q, 5), root);
}

}  // namespace
