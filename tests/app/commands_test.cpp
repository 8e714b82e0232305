// The command loop on a tree built directly, driven by keys.
#include "app/commands.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "console/errors.hpp"
#include "console/files.hpp"
#include "harness/session.hpp"
#include "session/work.hpp"
#include "tree/draw.hpp"
#include "tree/fixture.hpp"
#include "ui/messages.hpp"
#include "ui/regions.hpp"

namespace {

using app::LoopEnd;
using harness::M;
using harness::Utf8;

// Drives the real command loop with scripted keys on a tree that each test builds by hand. Tree,
// work and screen state last from one Run to the next within a test, so later scripts continue
// where earlier ones left off.
class CommandLoopTest : public treetest::TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    // Loaded from the harness's own message file, so that the texts on the screen can be compared
    // with M().
    ui::ParseMessages(state.texts.messages, harness::TestMessageFile(), "PREDMSG.ENG");
    work = {};
    // The process number in the name keeps test processes running at the same time out of each
    // other's folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("turnstile-commands-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    console::SetFileFolder(folder_);
    work.ResultsFileName = base::Text<80>("TEST.RES");
    work.TaskList[1] = base::Text<79>("%MIINUS=0");
    work.TaskList[2] = base::Text<79>("%STUDENT=Ann");
    // The task lines are stored from index 1, so the count is also the index of the last one.
    work.TaskLineCount = 2;
  }
  void TearDown() override {
    // The file folder is reset before the directory it points to is removed.
    console::SetFileFolder({});
    std::filesystem::remove_all(folder_);
    TreeTest::TearDown();
  }
  // Runs the command loop on the current tree; false while it still waits for keys.
  bool Run(std::string_view keys) {
    // A new backend for each script means that Bells() counts only the beeps of the latest Run.
    backend_ = console::MemoryBackend(*console::ParseKeys(keys));
    console::SetBackend(&backend_);
    // Tests change the tree directly between scripts, so it is drawn afresh before the loop
    // starts.
    tree::RedrawTree(proof);
    try {
      // Set only when the loop returns. After a script that runs out of keys, end_ still holds its
      // earlier value, so tests look at it only after Run gave true.
      end_ = app::CommandLoop(state);
      return true;
    } catch (const console::ScriptEnded&) {
      return false;
    }
  }
  std::string MessageRowText() {
    std::string row = Utf8(console::RowBytes(ui::MessageRow));
    // Cuts the trailing blanks. On a blank row find_last_not_of gives npos, and npos + 1 is 0, so
    // the whole text is erased.
    return row.erase(row.find_last_not_of(' ') + 1);
  }
  bool Saved() { return console::FileCanBeOpened("TEST.RES"); }

  console::MemoryBackend backend_;
  LoopEnd end_ = LoopEnd::Quit;
  std::filesystem::path folder_;
};

TEST_F(CommandLoopTest, QuitAsksAndSavesAndLowerCaseWorksToo) {
  MakeRootNode("A├A");
  EXPECT_FALSE(Run("qn"));
  EXPECT_FALSE(Saved());
  EXPECT_FALSE(Run("qx"));  // not an answer: beeps and asks on
  EXPECT_EQ(MessageRowText(), M(msg::kQuitQuestion));
  EXPECT_EQ(backend_.Bells(), 1);
  // The arrow is no answer either, and the question must still be open for the "y" after it.
  ASSERT_TRUE(Run("q<Up>y"));
  EXPECT_EQ(end_, LoopEnd::Quit);
  EXPECT_TRUE(Saved());
}

TEST_F(CommandLoopTest, NewTaskSavesAndForgetsTheTeachersHelp) {
  MakeRootNode("A├A");
  work.TeacherHelpUsed = true;
  // "j" confirms just as "y" does.
  ASSERT_TRUE(Run("Nj"));
  EXPECT_EQ(end_, LoopEnd::NewTask);
  EXPECT_FALSE(work.TeacherHelpUsed);
  EXPECT_TRUE(Saved());
}

TEST_F(CommandLoopTest, KeysThatAreNoCommandBeepButExtendedKeysAndTAndUDoNot) {
  MakeRootNode("A├A");
  Run("<F1><F5><F10><PgUp><Home><Del>TtUu");
  EXPECT_EQ(backend_.Bells(), 0);
  Run("Z1 <Enter>");
  // One beep each for "Z", "1", the blank and Enter.
  EXPECT_EQ(backend_.Bells(), 4);
}

TEST_F(CommandLoopTest, ThePromptAndTheCommandLine) {
  MakeRootNode("A├A");
  Run("");
  EXPECT_EQ(Cells(1, 26, ui::CommandRow), " Quit  Help  ↑  →  ↓  ← Ru");
  EXPECT_EQ(CellAt(1, ui::CommandRow).bg, 6);
  EXPECT_EQ(CellAt(80, ui::CommandRow).bg, 6);
  EXPECT_EQ(MessageRowText(), " " + M(msg::kCommandPrompt));
  // The cursor rests in the last column of the command row while a command is awaited.
  EXPECT_EQ(console::TheScreen().cursorX, 80);
  EXPECT_EQ(console::TheScreen().cursorY, ui::CommandRow);
}

TEST_F(CommandLoopTest, ACompleteProofBlinksBeforeThePrompt) {
  tree::ProofNode* root = MakeRootNode("A├A");
  // The root is the only node, so closing it completes the proof.
  Close(root);
  Run("");
  EXPECT_EQ(MessageRowText(), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
  EXPECT_TRUE(CellAt(1, ui::MessageRow).blink);
  EXPECT_EQ(CellAt(1, ui::MessageRow).bg, 7);
}

// Every sequent of a tree is one the text operations take apart; a node that held another would
// end the program as the internal error, once its text is shown and a key read.
TEST_F(CommandLoopTest, AnAxiomTestOnATextThatIsNoFormulaIsTheInternalError) {
  MakeRootNode("A├(A");
  backend_ = console::MemoryBackend(*console::ParseKeys("Ak"));
  console::SetBackend(&backend_);
  tree::RedrawTree(proof);
  EXPECT_THROW(app::CommandLoop(state), console::InternalError);
  // "A" is the command and "k" the key awaited after the text was shown.
  EXPECT_EQ(backend_.KeysRead(), 2);
  EXPECT_EQ(MessageRowText(), "Syntax!!: (A");
}

TEST_F(CommandLoopTest, JustifiedNodesRefuseRuleAxiomAndLink) {
  tree::ProofNode* root = MakeRootNode("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  Close(root->premises[1], "A=");
  // Covers both kinds of justified node: the root by a rule with premises, its first premise by an
  // axiom. Premises are counted from 1.
  for (tree::ProofNode* node : {root, root->premises[1]}) {
    proof.Current = node;
    for (std::string key : {"R", "A", "L"}) {
      EXPECT_FALSE(Run(key)) << key;
      EXPECT_EQ(MessageRowText(), M(msg::kAlreadyJustified)) << key;
      EXPECT_EQ(backend_.Bells(), 0);
    }
  }
  EXPECT_EQ(root->premiseCount, 2);
  EXPECT_EQ(work.ErrorCount, 0);
}

TEST_F(CommandLoopTest, RuleStepsWhileTheTreeHoldsAnUnprovableSequentCountErrors) {
  work.ScoringActive = true;
  work.ReferenceSum = 10;
  tree::ProofNode* root = MakeRootNode("A├B");
  work.UnprovableFlag = true;
  EXPECT_FALSE(Run("R"));
  // The message ends with values that refute the sequent: with A true and B false, A├B fails.
  EXPECT_EQ(MessageRowText(), M(msg::kUnprovableInTree) + " A=1 B=0");
  EXPECT_EQ(backend_.Bells(), 1);
  EXPECT_EQ(work.ErrorCount, 0);  // counted once the message has been read
  // Each "R" brings up the message and each blank dismisses it, which counts one error, so four
  // pairs give 4. The earlier lone "R" adds nothing because its script ended before the message
  // was read.
  EXPECT_FALSE(Run("R R R R "));
  EXPECT_EQ(work.ErrorCount, 4);
  // Offset 55 is column 56. The score is 0 steps less 4 errors over the reference sum of 10, as a
  // percentage: -4/10 gives -40.
  EXPECT_EQ(Utf8(console::RowBytes(1).substr(55, 19)), "Score: (0-4)/10=-40");
  Apply(root, "S+", {"├B"});
  proof.Current = root;
  Run("R ");  // a justified node: refused without an error
  EXPECT_EQ(work.ErrorCount, 4);
}

TEST_F(CommandLoopTest, DeleteOnAnOpenLeafBeeps) {
  MakeRootNode("A├A");
  Run("D");
  EXPECT_EQ(backend_.Bells(), 1);
  // The prompt is back at once: with nothing to delete, no question is asked.
  EXPECT_EQ(MessageRowText(), " " + M(msg::kCommandPrompt));
}

TEST_F(CommandLoopTest, DeleteReopensAnAxiomLeafAfterAsking) {
  for (std::string axiom : {"Ax", "A="}) {
    tree::ProofNode* root = MakeRootNode("A├A");
    Close(root, axiom);
    EXPECT_FALSE(Run("Dn"));
    EXPECT_EQ(Utf8(root->ruleName), axiom);
    // While the question is open, "q" is only a wrong answer and does not start Quit. The final
    // "j" confirms, and the rule name returns to "**", the mark of an open node.
    EXPECT_FALSE(Run("Dxqj"));  // other keys ask again
    EXPECT_EQ(Utf8(root->ruleName), "**");
    EXPECT_FALSE(root->proved);
    EXPECT_EQ(Cells(79, 80, 24), "  ");  // the bar is gone
  }
}

TEST_F(CommandLoopTest, DeleteOnAnInnerNodeRemovesEverythingAbove) {
  tree::ProofNode* root = MakeRootNode("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  Close(root->premises[1]);
  Apply(root->premises[2], "S+", {"A├B"});
  // The tree was built directly, so the nodes must be counted before StepCount means anything: the
  // root, its two premises and the one above the second make 4.
  tree::CountNodes(proof, root);
  EXPECT_EQ(proof.StepCount, 4);
  EXPECT_FALSE(Run("Dy"));
  EXPECT_EQ(root->premiseCount, 0);
  EXPECT_EQ(proof.StepCount, 1);
  EXPECT_FALSE(work.UnprovableFlag);  // the invalid A├B left with its subtree
  for (int row = ui::TreeTop; row <= 23; ++row)
    EXPECT_EQ(RowText(row), std::string(80, ' ')) << row;
}

TEST_F(CommandLoopTest, WriteWithoutProofSaysSoEvenForAnAxiomRoot) {
  tree::ProofNode* root = MakeRootNode("A├A");
  Close(root);
  EXPECT_FALSE(Run("W"));
  EXPECT_EQ(MessageRowText(), M(msg::kNothingToWrite));
}

TEST_F(CommandLoopTest, ArrowsMoveTheCurrentNode) {
  tree::ProofNode* root = MakeRootNode("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  // Up enters the premises and Right goes on to the second one. The next script starts from there,
  // because the current node is kept in the proof.
  Run("<Up><Right>");
  EXPECT_EQ(proof.Current, root->premises[2]);
  Run("<Down>");
  EXPECT_EQ(proof.Current, root);
}

}  // namespace
