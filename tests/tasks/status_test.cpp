// The proof status, recording results and the score line.
#include "tasks/status.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "console/files.hpp"
#include "harness/session.hpp"
#include "session/work.hpp"
#include "tasks/results_file.hpp"
#include "tree/fixture.hpp"

namespace {

using harness::T;
using harness::Utf8;
using namespace tasks;

// Adds a file folder and a one-task list to the tree fixture, because a status update can write
// the results file as well as set flags.
class StatusTest : public treetest::TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    // The process id keeps test programs running at the same time out of each other's folder.
    folder_ =
        std::filesystem::temp_directory_path() / ("turnstile-status-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    console::SetFileFolder(folder_);
    work.ResultsFileName = base::Text<80>("TEST.RES");
  }
  void TearDown() override {
    console::SetFileFolder({});
    std::filesystem::remove_all(folder_);
    TreeTest::TearDown();
  }
  // A task list with one task line (index 1) chosen as the current task.
  void ChooseTask(const std::string& lineUtf8, int number, int reference, bool scoring = true) {
    work.TaskList[1] = T(lineUtf8);
    work.TaskList[2] = base::Text<79>("%MIINUS=0");
    work.TaskList[3] = base::Text<79>("%STUDENT=Ann");
    work.TaskLineCount = 3;
    work.TaskCurrent = 1;
    // Fifty blanks, one place for each task number; a recorded proof puts '+' at its number.
    work.TaskStatus = base::Text<session::kStatusLength>::Repeat(' ', 50);
    work.TaskNumber = number;
    work.ReferenceLength = reference;
    work.ScoringActive = scoring;
    work.ReferenceSum = reference;
    // Pos gives 0 when there is no '#'. In "3 P├P #12/9" the text after the mark is "12/9", and
    // stoi stops at the slash, giving 12. Without a mark BestLength keeps its old value, so
    // HasBestLength must be looked at first.
    int hash = work.TaskList[1].Pos('#');
    work.HasBestLength = hash > 0;
    if (work.HasBestLength)
      work.BestLength[number] =
          static_cast<std::int16_t>(std::stoi(work.TaskList[1].From(hash + 1).Str()));
  }
  // A proof of the chosen task with the given number of nodes: a chain of weakenings.
  void ProveWithNodes(int nodes) {
    // The root counts as a node: 1 closes it at once, 13 puts twelve "S+" steps above it. The
    // nodes are counted before the update, which records that number as the proof's length.
    tree::ProofNode* n = MakeRootNode("P├P");
    for (int i = 1; i < nodes; ++i) {
      Apply(n, "S+", {"P├P"});
      n = n->premises[1];
    }
    Close(n);
    tree::CountNodes(proof, proof.Root);
    UpdateProofStatus(state, proof.Root);
  }
  std::filesystem::path folder_;
};

// The flags are read after an update: with one premise closed the root stays unproved, with both
// closed it is proved.
TEST_F(StatusTest, ProvedFlagsFollowTheLeaves) {
  tree::ProofNode* root = MakeRootNode("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  Close(root->premises[1]);
  UpdateProofStatus(state, root);
  EXPECT_FALSE(root->proved);
  EXPECT_TRUE(root->premises[1]->proved);
  EXPECT_FALSE(root->premises[2]->proved);
  Close(root->premises[2]);
  UpdateProofStatus(state, root);
  EXPECT_TRUE(root->proved);
  EXPECT_EQ(Utf8(console::RowBytes(10)).substr(0, 5),
            "Msg. ");  // message 10, the proof is complete
  EXPECT_TRUE(console::TheScreen().At(1, 10).blink);
  EXPECT_EQ(console::TheScreen().At(1, 10).bg, 7);
}

// "A├A&B" fails for A true and B false. In the second tree the root is valid and just its premise
// is not, so the whole tree has to be searched.
TEST_F(StatusTest, AnInvalidPropositionalSequentAnywhereRaisesTheUnprovableFlag) {
  tree::ProofNode* root = MakeRootNode("A├A&B");
  UpdateProofStatus(state, root);
  EXPECT_TRUE(work.UnprovableFlag);
  root = MakeRootNode("A,B├A&B");
  Apply(root, "S+", {"A├A&B"});
  UpdateProofStatus(state, root);
  EXPECT_TRUE(work.UnprovableFlag);
  // A count of 0 hides the premise without clearing its pointer. The flag must be worked out anew
  // at each update, or it would stay raised.
  root->premiseCount = 0;  // deleted again
  UpdateProofStatus(state, root);
  EXPECT_FALSE(work.UnprovableFlag);
  MakeRootNode("P[x]├Q[x]");  // predicate sequents are not tested
  UpdateProofStatus(state, proof.Root);
  EXPECT_FALSE(work.UnprovableFlag);
}

// The mark goes in front of the slash, "/1" becoming "#1/1", and the changed list is saved during
// the same update.
TEST_F(StatusTest, AFirstProofIsRecordedBeforeTheReferenceLength) {
  ChooseTask("3 P├P /1", 3, 1);
  ProveWithNodes(1);
  EXPECT_EQ(Utf8(work.TaskList[1]), "3 P├P #1/1");
  EXPECT_EQ(work.BestLength[3], 1);
  EXPECT_EQ(work.TaskStatus[3], '+');
  EXPECT_EQ(console::TheScreen().At(3, 1).ch, '+');
  EXPECT_EQ(work.ScoreTotal, 1);
  EXPECT_EQ(Utf8(console::RowBytes(1).substr(55, 20)), "Score: (1-0)/1=100% ");
  std::string saved;
  ASSERT_TRUE(console::ReadWholeFile("TEST.RES", saved));
  EXPECT_EQ(Utf8(saved.substr(0, saved.find('\n'))), "3 P├P #1/1");
}

// With no slash to go before, the mark follows two blanks at the end. The length is recorded
// although scoring is off.
TEST_F(StatusTest, ALineWithoutReferenceGetsTheMarkAppended) {
  ChooseTask("4 P├P", 4, 0, false);
  ProveWithNodes(1);
  EXPECT_EQ(Utf8(work.TaskList[1]), "4 P├P  #1");
}

// 13 nodes are more than the recorded 12 and change nothing; 9 replace it, and the reference after
// the slash stays.
TEST_F(StatusTest, OnlyAShorterProofReplacesTheRecordedLength) {
  ChooseTask("3 P├P #12/9", 3, 9);
  ProveWithNodes(13);
  EXPECT_EQ(Utf8(work.TaskList[1]), "3 P├P #12/9");
  ProveWithNodes(9);
  EXPECT_EQ(Utf8(work.TaskList[1]), "3 P├P #9/9");
  EXPECT_EQ(work.BestLength[3], 9);
}

// Seven nodes, two over the reference, earn 3 points. The later proof of 5 adds the missing 2, not
// another 5, and a longer one afterwards takes nothing away.
TEST_F(StatusTest, ScoreSharesForReferenceFive) {
  ChooseTask("1 P├P /5", 1, 5);
  ProveWithNodes(7);
  EXPECT_EQ(work.ScoreTotal, 3);
  ProveWithNodes(5);
  EXPECT_EQ(work.ScoreTotal, 5);
  ProveWithNodes(6);
  EXPECT_EQ(work.ScoreTotal, 5);
  ChooseTask("2 P├P /5", 2, 5);
  // ChooseTask leaves the total alone, so the 5 points of the first task must be cleared here.
  work.ScoreTotal = 0;
  ProveWithNodes(12);
  EXPECT_EQ(work.ScoreTotal, 0);
  // A proof that earns no points is still recorded with its length.
  EXPECT_EQ(Utf8(work.TaskList[1]), "2 P├P #12/5");
}

// Task number 0 stands for an own goal, even though TaskCurrent points at a task line. The check
// for the file comes last and so covers both cases.
TEST_F(StatusTest, OwnGoalsAndTeacherHelpAreNotRecorded) {
  ChooseTask("3 P├P /1", 0, 1);
  ProveWithNodes(1);
  EXPECT_EQ(Utf8(work.TaskList[1]), "3 P├P /1");
  ChooseTask("3 P├P /1", 3, 1);
  work.TeacherHelpUsed = true;
  ProveWithNodes(1);
  EXPECT_EQ(Utf8(work.TaskList[1]), "3 P├P /1");
  EXPECT_FALSE(console::FileCanBeOpened("TEST.RES"));
}

TEST_F(StatusTest, ScoreLineRoundsHalvesAwayFromZero) {
  struct Case {
    int total, errors, references;
    std::string line;
  };
  // 23/30 is 76.67% and gives 77, -2/30 is -6.67% and gives -7; cutting off the fraction would
  // give 76 and -6.
  const Case cases[] = {
      {25, 2, 30, "Score: (25-2)/30=77%"}, {0, 2, 30, "Score: (0-2)/30=-7%"},
      {1, 0, 8, "Score: (1-0)/8=13%"},   // 12.5
      {0, 1, 8, "Score: (0-1)/8=-13%"},  // -12.5
      {3, 0, 0, "Score: (3-0)/0"},       // no reference lengths: no percentage
  };
  for (const Case& c : cases) {
    work.ScoreTotal = c.total;
    work.ErrorCount = c.errors;
    work.ReferenceSum = c.references;
    EXPECT_EQ(ScoreLineText(work), c.line);
  }
  work.ScoreTotal = 100;
  work.ReferenceSum = 100;
  work.ErrorCount = 0;
  ShowScoreLine(work);
  work.ScoreTotal = 1;
  ShowScoreLine(work);  // a shorter line leaves nothing of the longer one behind
  // The first text has 23 characters and the second 19, so four would remain if the rest of the
  // row, columns 56 to 80, were not blanked.
  EXPECT_EQ(Utf8(console::RowBytes(1).substr(55)), "Score: (1-0)/100=1%" + std::string(6, ' '));
}

}  // namespace
