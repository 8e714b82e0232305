// The reading order of a tree (the next open sequent, a node by its path) and the history of
// its changes that undo and redo go through.
#include "tree/history.hpp"

#include <string>
#include <vector>

#include "tree/fixture.hpp"
#include "tree/navigate.hpp"

namespace {

using namespace tree;
using harness::T;
using harness::Utf8;
using treetest::TreeTest;

class HistoryTest : public TreeTest {
 protected:
  // The sequents of a tree in reading order, as UTF-8, with "*" after the open ones.
  static std::vector<std::string> Texts(ProofNode* root) {
    std::vector<std::string> out;
    for (ProofNode* n : ReadingOrder(root))
      out.push_back(Utf8(n->text) + (IsOpenSequent(*n) ? "*" : ""));
    return out;
  }
};

TEST_F(HistoryTest, TheNextOpenSequentGoesLeftToRightAndWraps) {
  // Root ├& gives two premises; the first one is taken apart again: three open leaves, one of
  // them deeper than the others, and one axiom.
  ProofNode* root = MakeRootNode("A,B├(A&B)&(A&B)");
  Apply(root, "├&", {"A,B├A&B", "A,B├A&B"});
  ProofNode* left = root->premises[1];
  Apply(left, "├&", {"A,B├A", "A,B├B"});
  Close(left->premises[1]);
  ProofNode* right = root->premises[2];
  EXPECT_EQ(Texts(root), (std::vector<std::string>{"A,B├(A&B)&(A&B)", "A,B├A&B", "A,B├A", "A,B├B*",
                                                   "A,B├A&B*"}));
  ProofNode* leftB = left->premises[2];
  EXPECT_EQ(NextOpenSequent(root, nullptr), leftB);
  EXPECT_EQ(NextOpenSequent(root, root), leftB);
  EXPECT_EQ(NextOpenSequent(root, leftB), right);
  EXPECT_EQ(NextOpenSequent(root, right), leftB);  // round again
  Close(right);
  EXPECT_EQ(NextOpenSequent(root, leftB), leftB);  // the only one left
  Close(leftB);
  EXPECT_EQ(NextOpenSequent(root, root), nullptr);
}

TEST_F(HistoryTest, APathLeadsToItsNodeOrNowhere) {
  ProofNode* root = MakeRootNode("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  EXPECT_EQ(NodeAtPath(root, T("")), root);
  EXPECT_EQ(NodeAtPath(root, T("2")), root->premises[2]);
  EXPECT_EQ(NodeAtPath(root, T("3")), nullptr);
  EXPECT_EQ(NodeAtPath(root, T("11")), nullptr);
}

TEST_F(HistoryTest, ACompactCopyLeavesOutWhatADeletionCutOff) {
  ProofNode* root = MakeRootNode("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  ReopenNode(*root);
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  proof.Current = root->premises[2];
  ASSERT_EQ(TaskNodeCount(proof), 5);
  const ProofState copy = CompactCopy(proof);
  EXPECT_EQ(TaskNodeCount(copy), 3);
  EXPECT_EQ(Texts(copy.Root), Texts(root));
  EXPECT_EQ(copy.Current, copy.Root->premises[2]);
  EXPECT_EQ(copy.Root->premises[2]->parent, copy.Root);
}

TEST_F(HistoryTest, UndoAndRedoWalkThroughTheChangesAndANewChangeEndsTheRedo) {
  ProofNode* root = MakeRootNode("A,B├A&B");
  ProofHistory history;
  StartHistory(history, proof);
  EXPECT_FALSE(CanUndo(history));
  // Two changes: the rule at the root (the cursor moves up), an axiom at its first premise.
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  proof.Current = root->premises[1];
  RecordChange(history, proof, T(""));
  Close(root->premises[1]);
  RecordChange(history, proof, T("1"));
  proof.Current = root->premises[2];  // the student moved on

  ASSERT_TRUE(Undo(history, proof));
  EXPECT_EQ(Texts(proof.Root), (std::vector<std::string>{"A,B├A&B", "A,B├A*", "A,B├B*"}));
  EXPECT_EQ(proof.Current, proof.Root->premises[1]) << "back where the axiom was closed";
  ASSERT_TRUE(Undo(history, proof));
  EXPECT_EQ(Texts(proof.Root), (std::vector<std::string>{"A,B├A&B*"}));
  EXPECT_EQ(proof.Current, proof.Root);
  ProofState bare = proof;
  EXPECT_FALSE(Undo(history, proof));
  EXPECT_EQ(Texts(proof.Root), Texts(bare.Root));

  ASSERT_TRUE(Redo(history, proof));
  EXPECT_EQ(proof.Current, proof.Root->premises[1]) << "where the rule step left it";
  ASSERT_TRUE(Redo(history, proof));
  EXPECT_EQ(proof.Root->premises[1]->ruleName, T("Ax"));
  EXPECT_FALSE(Redo(history, proof));

  // Undo once, then a new change: the axiom can no longer come back.
  ASSERT_TRUE(Undo(history, proof));
  Close(proof.Root->premises[2]);
  RecordChange(history, proof, T("2"));
  EXPECT_FALSE(CanRedo(history));
  ASSERT_TRUE(Undo(history, proof));
  EXPECT_EQ(Texts(proof.Root), (std::vector<std::string>{"A,B├A&B", "A,B├A*", "A,B├B*"}));
}

TEST_F(HistoryTest, TheOldestTreesMakeRoomAndTheTreeWorkedOnStays) {
  ProofNode* root = MakeRootNode("A├A");
  ProofHistory history;
  StartHistory(history, proof);
  // A tree of 364 nodes: three premises a node, five levels high.
  std::vector<ProofNode*> level = {root};
  for (int depth = 1; depth <= 5; ++depth) {
    std::vector<ProofNode*> next;
    for (ProofNode* n : level) {
      Apply(n, "v├", {"A├A", "A├A", "A├A"});
      for (int k = 1; k <= 3; ++k) next.push_back(n->premises[k]);
    }
    level = next;
  }
  ASSERT_EQ(TaskNodeCount(proof), 364);
  const size_t fit = kMaxHistoryNodes / 364;
  for (size_t i = 0; i < fit + 10; ++i) RecordChange(history, proof, T(""));
  EXPECT_LE(history.entries.size(), fit);
  EXPECT_GE(history.entries.size(), fit - 1);
  EXPECT_LE(history.heldNodes, kMaxHistoryNodes);
  EXPECT_EQ(history.at, history.entries.size() - 1);
  EXPECT_TRUE(CanUndo(history));
}

}  // namespace
