// Proof files as the student uses them: a proof written with W and hung back with L, in the same
// task or another, and the files that L refuses without touching the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/session.hpp"
#include "tasks/proof_file.hpp"
#include "tree/node.hpp"

namespace {

using harness::Cp;
using harness::kNewFile;
using harness::M;
using harness::Rule;
using harness::Session;
using harness::Task;
using harness::Utf8;

// N, and the task after the one just done (the list opens on the task last chosen).
const std::string kNextTask = "Ny<Down><Enter>";
// ├& on A,B├A&B and both premises closed as axioms.
const std::string kProveConjunction = Rule(1) + "A<Right>A";
// The proof file of that proof, as W writes it.
const std::string kConjunctionFile =
    Cp("A,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B├B\r\nAx\r\n0\r\n");

Session WithTasks(const std::string& tasks, std::vector<harness::File> more = {}) {
  more.push_back(harness::File{"tasks.TSK", tasks});
  return Session(more);
}

// Runs the keys from the start of a new results file "ann.RES" (one left by an earlier run of the
// session is removed first, with the trees it kept; every other file stays).
void RunNew(Session& s, const std::string& keys) {
  std::filesystem::remove(s.Folder() / "ann.RES");
  std::filesystem::remove(s.Folder() / "ann.KEP");
  s.Run(kNewFile + keys);
}

std::string FirstLine(const Session& s, const std::string& name) {
  const std::string text = s.FileText(name);
  return text.substr(0, text.find('\n'));
}

// The tree as its proof file would hold it: sequents, rule names and premise counts in order.
std::string TreeNow(Session& s) {
  return s.State().proof.Root ? tasks::ProofFileContents(*s.State().proof.Root) : "";
}

TEST(ProofFiles, TheNoticeOfAWrittenProofStaysUntilTheNextKeyAndThatKeyIsACommand) {
  Session s = WithTasks("1 A,B├A&B /3\n2 A,B├A&B /3\n");
  const std::string written = Task(1) + kProveConjunction + "Wlemma<Enter>";
  auto run = [&s](const std::string& keys) {
    std::filesystem::remove(s.Folder() / "lemma.PRF");
    RunNew(s, keys);
  };
  run(written);
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(s.Row(10), M(msg::kProofWritten) + " lemma.PRF");
  EXPECT_EQ(s.CursorX(), 80);
  EXPECT_EQ(s.CursorY(), 9);
  // N right after it asks for the next task, and yes starts it.
  run(written + "N");
  EXPECT_EQ(s.Row(10), M(msg::kAnotherTask));
  run(written + kNextTask);
  EXPECT_EQ(s.State().work.TaskNumber, 2) << s.Dump();
  EXPECT_EQ(s.Beeps(), 0);
  // Any other command clears the notice: an arrow key moves, and the prompt is back.
  run(written + "<Down>");
  EXPECT_EQ(s.State().proof.Current, s.State().proof.Root);
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
}

TEST(ProofFiles, AProofWrittenAndLinkedAtTheRootOfANewTaskComesBackWholeAndCounts) {
  Session s = WithTasks("1 A,B├A&B /3\n2 A,B├A&B /3\n");
  RunNew(s, Task(1) + kProveConjunction + "W");
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  // The prompt, nine blanks and the extension; the cursor waits right after the prompt.
  EXPECT_EQ(s.Row(9), M(msg::kProofFileToWrite) + std::string(9, ' ') + ".PRF");
  EXPECT_EQ(s.CursorX(), static_cast<int>(M(msg::kProofFileToWrite).size()) + 1);
  EXPECT_EQ(s.CursorY(), 9);

  RunNew(s, Task(1) + kProveConjunction + "Wlemma<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kProofWritten) + " lemma.PRF");
  EXPECT_EQ(s.Beeps(), 0);
  EXPECT_EQ(s.RawFile("lemma.PRF"), kConjunctionFile);
  const std::string written = TreeNow(s);

  // The next task has the same goal: the link proves it, and it is recorded and scored.
  std::filesystem::remove(s.Folder() / "lemma.PRF");
  RunNew(s, Task(1) + kProveConjunction + "Wlemma<Enter>" + kNextTask + "Llemma<Enter>");
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(TreeNow(s), written);
  EXPECT_TRUE(s.State().proof.Root->proved);
  EXPECT_EQ(s.State().proof.StepCount, 3);
  EXPECT_EQ(s.State().proof.Current, s.State().proof.Root);
  EXPECT_EQ(s.Row(23), "                                  A,B├A  A,B├B");
  EXPECT_EQ(s.Cells(1, 6, 24), " 23/3═");
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
  EXPECT_EQ(s.Cells(1, 2, 1), "++");
  EXPECT_EQ(s.Cells(56, 74, 1), "Score: (6-0)/6=100%");
  EXPECT_EQ(FirstLine(s, "ann.RES"), "1 A,B├A&B #3/3");
  EXPECT_NE(s.FileText("ann.RES").find("\n2 A,B├A&B #3/3\n"), std::string::npos);
}

TEST(ProofFiles, APartialProofComesBackWithItsOpenSequentsToBeFinished) {
  Session s = WithTasks("1 A,B├A&B /3\n2 A,B├A&B /3\n");
  const std::string linked = Task(1) + Rule(1) + "A" + "Wpart<Enter> " + kNextTask + "Lpart<Enter>";
  RunNew(s, linked);
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(s.RawFile("part.PRF"),
            Cp("A,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B├B\r\n**\r\n0\r\n"));
  ASSERT_EQ(s.State().proof.Root->premiseCount, 2) << s.Dump();
  const tree::ProofNode& second = *s.State().proof.Root->premises[2];
  EXPECT_EQ(Utf8(second.ruleName), "**");
  EXPECT_EQ(second.premiseCount, 0);
  EXPECT_FALSE(second.proved);
  EXPECT_FALSE(s.State().proof.Root->proved);
  EXPECT_TRUE(s.State().proof.Root->premises[1]->proved);
  EXPECT_EQ(s.Row(10), " " + M(msg::kCommandPrompt));
  // The open sequent is worked on like any other.
  std::filesystem::remove(s.Folder() / "part.PRF");
  RunNew(s, linked + "<Up><Right>A");
  EXPECT_TRUE(s.State().proof.Root->proved);
  EXPECT_EQ(s.Cells(1, 2, 1), "1+");  // the second task is solved
}

TEST(ProofFiles, AStoredProofHangsAboveAnOpenLeafOfAnotherGoal) {
  Session s = WithTasks("1 A,B├A&BvC /4\n", {{"lemma.PRF", Utf8(kConjunctionFile)}});
  // The first ├v leaves A,B├A&B above the goal, current.
  RunNew(s, Task(1) + Rule(3) + "Llemma<Enter>");
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(TreeNow(s), Cp("A,B├A&BvC\r\n├v\r\n1\r\n") + kConjunctionFile);
  EXPECT_EQ(s.State().proof.StepCount, 4);
  EXPECT_TRUE(s.State().proof.Root->proved);
  const tree::ProofNode& axiom = *s.State().proof.Root->premises[1]->premises[2];
  EXPECT_EQ(Utf8(axiom.path), "12");
  EXPECT_EQ(axiom.parent, s.State().proof.Root->premises[1]);
  EXPECT_EQ(FirstLine(s, "ann.RES"), "1 A,B├A&BvC #4/4");
}

TEST(ProofFiles, AProofOfASequentThatDiffersByABlankOrAParenthesisIsRefused) {
  for (const std::string stored : {"A,B ├A&B", "A,B├(A&B)", "A,B├B&A"}) {
    Session s = WithTasks("1 A,B├A&B /3\n", {{"lemma.PRF", stored + "\r\n├&\r\n2\r\n"}});
    RunNew(s, Task(1) + "Llemma<Enter>");
    ASSERT_FALSE(s.Ended()) << s.RunTimeError();
    EXPECT_EQ(s.Row(9), M(msg::kOtherSequentFirst) + " lemma.PRF " + M(msg::kOtherSequentSecond))
        << stored;
    EXPECT_EQ(s.Row(10), stored);
    EXPECT_EQ(s.Beeps(), 1);
    EXPECT_EQ(TreeNow(s), Cp("A,B├A&B\r\n**\r\n0\r\n"));
    // The key after the refusal is no command: the prompt is back, the tree as it was.
    RunNew(s, Task(1) + "Llemma<Enter>R");
    EXPECT_EQ(s.Row(10), " " + M(msg::kCommandPrompt));
    EXPECT_EQ(s.Row(23), "");
  }
}

// A chain of single-premise steps of the given number of sequents, the first A├A.
// A chain of exchange steps between A,B├A and B,A├A, closed as an axiom at its top.
std::string Chain(int sequents) {
  std::string file;
  for (int i = 1; i < sequents; ++i)
    file += i % 2 == 1 ? "A,B├A\r\nS~\r\n1\r\n" : "B,A├A\r\nS~\r\n1\r\n";
  return file + (sequents % 2 == 1 ? "A,B├A" : "B,A├A") + "\r\nAx\r\n0\r\n";
}
// A complete binary tree of the given depth (the root at depth 0), in pre-order.
std::string Binary(int depth) {
  if (depth == 0) return "A├A\r\nAx\r\n0\r\n";
  return "A├A\r\n├&\r\n2\r\n" + Binary(depth - 1) + Binary(depth - 1);
}

TEST(ProofFiles, DamagedOrOversizedProofFilesAreRefusedAndTheTreeIsUnchanged) {
  const std::string sequent = "A├A\r\n";
  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"", M(msg::kProofFileDamaged) + " 1"},  // empty
      {sequent + "├&\r\n2\r\nA├A\r\nAx\r\n0\r\n",
       M(msg::kProofFileDamaged) + " 7"},  // the second premise is missing
      {sequent + "├&\r\ntwo\r\n", M(msg::kProofFileDamaged) + " 3"},  // a count that is no number
      {sequent + "├&\r\n4\r\n", M(msg::kProofFileDamaged) + " 3"},    // a count above 3
      {sequent + "├&\r\n-1\r\n", M(msg::kProofFileDamaged) + " 3"},
      {sequent + "├&\r\n1\r\n" + std::string(81, 'A') + "\r\nAx\r\n0\r\n",
       M(msg::kProofFileDamaged) + " 4"},
      {sequent + "Ax\r\n0\r\nA├A\r\nAx\r\n0\r\n",
       M(msg::kProofFileDamaged) + " 4"},  // more than the counts say
      {sequent + "Ax\r\n1\r\nA├A\r\nAx\r\n0\r\n",
       M(msg::kProofFileDamaged) + " 3"},  // an axiom with a premise
      {sequent + "Axiom\r\n0\r\n", M(msg::kProofFileDamaged) + " 2"},
      {sequent + "├&\r\n1\r\nA├((A\r\n**\r\n0\r\n",
       M(msg::kProofFileDamaged) + " 4"},    // no sequent
      {Binary(10), M(msg::kProofTooLarge)},  // 2047 sequents
  };
  for (const Case& c : cases) {
    Session s = WithTasks("1 A├A /1\n");
    s.PutRawFile("bad.PRF", Cp(c.file));
    RunNew(s, Task(1) + "Lbad<Enter>");
    ASSERT_FALSE(s.Ended()) << s.RunTimeError();
    EXPECT_EQ(s.Row(10), c.message) << c.file.substr(0, 40);
    EXPECT_EQ(s.Beeps(), 1);
    EXPECT_EQ(TreeNow(s), Cp("A├A\r\n**\r\n0\r\n"));
    EXPECT_EQ(tree::TaskNodeCount(s.State().proof), 1);  // nothing half hung
    EXPECT_EQ(s.Row(23), "");
  }
  // 41 levels above the goal are too deep; 40 are taken.
  Session deep = WithTasks("1 A,B├A /1\n");
  deep.PutRawFile("bad.PRF", Cp(Chain(42)));
  RunNew(deep, Task(1) + "Lbad<Enter>");
  EXPECT_EQ(deep.Row(10), M(msg::kTreeTooDeep));
  EXPECT_EQ(tree::TaskNodeCount(deep.State().proof), 1);
  deep.PutRawFile("deep.PRF", Cp(Chain(41)));
  RunNew(deep, Task(1) + "Ldeep<Enter>");
  EXPECT_EQ(deep.State().proof.StepCount, 41);
  EXPECT_TRUE(deep.State().proof.Root->proved);
}

TEST(ProofFiles, AFileMadeOutsideTheProgramDoesNotFinishATask) {
  // "Ax" claimed for a sequent that is no axiom would record the task as solved in one step.
  Session s = WithTasks("1 A,B├A&B /3\n", {{"forged.PRF", "A,B├A&B\r\nAx\r\n0\r\n"}});
  RunNew(s, Task(1) + "Lforged<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kNotARuleStep) + " 1");
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(TreeNow(s), Cp("A,B├A&B\r\n**\r\n0\r\n"));
  EXPECT_EQ(s.FileText("ann.RES").find("#"), std::string::npos);
}

TEST(ProofFiles, MissingFilesAndNamesOutsideTheFolderAreReportedAlike) {
  Session s = WithTasks("1 A,B├A&B /3\n", {{"lemma.PRF", Utf8(kConjunctionFile)}});
  for (const std::string name : {"none", "../lemma", "sub/x", ".", ".."}) {
    RunNew(s, Task(1) + "L" + name + "<Enter>");
    ASSERT_FALSE(s.Ended()) << s.RunTimeError();
    EXPECT_EQ(s.Row(10), M(msg::kCannotOpen)) << name;
    EXPECT_EQ(s.Beeps(), 0);
    EXPECT_EQ(s.State().proof.Root->premiseCount, 0);
    if (name == "none") continue;  // W makes that file
    RunNew(s, Task(1) + kProveConjunction + "W" + name + "<Enter>");
    EXPECT_EQ(s.Row(10), M(msg::kCannotOpen)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(s.Folder().parent_path() / "lemma.PRF"));
  EXPECT_FALSE(std::filesystem::exists(s.Folder() / "sub"));
}

TEST(ProofFiles, ANameTypedInAnotherCaseFindsTheFileAndANewFileKeepsTheNameAsTyped) {
  Session s = WithTasks("1 A,B├A&B /3\n", {{"lemma.PRF", Utf8(kConjunctionFile)}});
  RunNew(s, Task(1) + "LLEMMA<Enter>");
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_TRUE(s.State().proof.Root->proved);
  // Writing under that name replaces the file there, after asking.
  RunNew(s, Task(1) + kProveConjunction + "WLemma<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kOverwriteQuestion));
  RunNew(s, Task(1) + kProveConjunction + "WLemma<Enter>y");
  EXPECT_EQ(s.Row(10), M(msg::kProofWritten) + " lemma.PRF");
  RunNew(s, Task(1) + kProveConjunction + "WOther<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kProofWritten) + " Other.PRF");
  EXPECT_EQ(s.RawFile("Other.PRF"), kConjunctionFile);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(s.Folder()))
    if (entry.path().extension() == ".PRF") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Other.PRF", "lemma.PRF"}));
}

TEST(ProofFiles, ANameThatSeveralFilesMatchInOtherCasesIsNotUsed) {
  Session s = WithTasks("1 A,B├A&B /3\n", {{"lemma.PRF", Utf8(kConjunctionFile)},
                                           {"LEMMA.PRF", Utf8(kConjunctionFile)}});
  RunNew(s, Task(1) + "LLemma<Enter>");
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(s.Row(10), M(msg::kSeveralInOtherCase) + " LEMMA.PRF lemma.PRF");
  EXPECT_EQ(s.State().proof.Root->premiseCount, 0);
  RunNew(s, Task(1) + kProveConjunction + "WLemma<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kSeveralInOtherCase) + " LEMMA.PRF lemma.PRF");
  EXPECT_FALSE(s.HasFile("Lemma.PRF"));
}

TEST(ProofFiles, NamesAreCutToEightCharactersAndAskedAgainWhileEmpty) {
  Session s = WithTasks("1 A,B├A&B /3\n2 A,B├A&B /3\n");
  RunNew(s, Task(1) + kProveConjunction + "W<Enter>   <Enter>abcdefghijkl");
  EXPECT_EQ(s.Row(9), M(msg::kProofFileToWrite) + "abcdefgh .PRF");
  RunNew(s, Task(1) + kProveConjunction + "W<Enter>abcdefghijkl<Enter> " + kNextTask +
                "Labcdefghijkl<Enter>");
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(s.RawFile("abcdefgh.PRF"), kConjunctionFile);
  EXPECT_TRUE(s.State().proof.Root->proved);
  // The prompt of L leaves ten blanks.
  RunNew(s, Task(1) + "L");
  EXPECT_EQ(s.Row(9), M(msg::kProofFileToLink) + std::string(10, ' ') + ".PRF");
}

TEST(ProofFiles, AnExistingFileIsReplacedOnlyWhenTheStudentAnswersY) {
  Session s = WithTasks("1 A,B├A&B /3\n", {{"lemma.PRF", "old\r\n"}});
  const std::string asked = Task(1) + kProveConjunction + "Wlemma<Enter>";
  RunNew(s, asked + "xj<Enter><Esc>");
  EXPECT_EQ(s.Row(10), M(msg::kOverwriteQuestion));  // asked again, without a beep
  EXPECT_EQ(s.Beeps(), 0);
  RunNew(s, asked + "xn");
  EXPECT_EQ(s.Row(10),
            M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));  // nothing more is said
  EXPECT_EQ(s.RawFile("lemma.PRF"), "old\r\n");
  RunNew(s, asked + "Y");
  EXPECT_EQ(s.Row(10), M(msg::kProofWritten) + " lemma.PRF");
  EXPECT_EQ(s.RawFile("lemma.PRF"), kConjunctionFile);
  EXPECT_FALSE(s.HasFile("lemma.PRF.new"));
}

TEST(ProofFiles, EscGivesTheNameDialoguesUpAndNothingIsWrittenOrLinked) {
  Session s = WithTasks("1 A,B├A&B /3\n", {{"lemma.PRF", Utf8(kConjunctionFile)}});
  RunNew(s, Task(1) + Rule(1) + "Llem<Esc>" + "Wnew<Esc>");
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(s.Row(10), " " + M(msg::kCommandPrompt));
  EXPECT_EQ(s.Cells(1, 6, 9), " Quit ");
  EXPECT_EQ(s.State().proof.StepCount, 3);
  EXPECT_FALSE(s.HasFile("new.PRF"));
  EXPECT_EQ(s.Beeps(), 0);
}

}  // namespace
