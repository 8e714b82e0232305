// Whole proofs as the student makes them: choosing a task, rule steps, axioms, moving through the
// tree, deleting, and the results that are recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/session.hpp"
#include "tree/node.hpp"

namespace {

using harness::kNewFile;
using harness::kReadBack;
using harness::M;
using harness::Repeat;
using harness::Rule;
using harness::Session;
using harness::Task;

Session WithTasks(const std::string& tasks) {
  return Session({harness::File{"tasks.TSK", tasks}});
}

// Runs the keys again in the session's folder, without the tree an earlier run left unfinished.
void RunAfresh(Session& s, const std::string& keys) {
  std::filesystem::remove(s.Folder() / "ann.KEP");
  s.Run(keys);
}

// Lines of a results file, without the checksum line.
std::vector<std::string> Lines(const Session& s, const std::string& name) {
  std::vector<std::string> lines;
  std::string text = s.FileText(name);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    if (line.rfind("$KS=", 0) != 0) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TEST(ProofSession, AnAxiomFinishesTheProofAndTheResultIsRecordedAndKept) {
  Session s = WithTasks("1 A├A /1\n2 B├B /1\n");
  s.Run(kNewFile + Task(1) + "A");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
  EXPECT_TRUE(s.CellAt(1, 10).blink);
  EXPECT_EQ(s.Cells(1, 2, 1), "+2");
  EXPECT_EQ(s.Cells(56, 73, 1), "Score: (1-0)/2=50%");
  EXPECT_EQ(s.Cells(77, 80, 24), "══Ax");
  std::vector<std::string> expected = {"1 A├A #1/1", "2 B├B /1", "%MIINUS=0", "%STUDENT=Ann"};
  EXPECT_EQ(Lines(s, "ann.RES"), expected);  // saved at once
  // The next day: the same results file shows the task solved.
  s.Run(kReadBack);
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Cells(1, 2, 1), "+2");
  EXPECT_EQ(s.Row(16), "1 A├A #1/1");
  EXPECT_EQ(s.Cells(56, 73, 1), "Score: (1-0)/2=50%");
}

TEST(ProofSession, AShorterProofReplacesTheRecordedLengthAndALongerOneDoesNot) {
  Session s = WithTasks("1 A,B├A /1\n");
  // Weakening first: two sequents (one more than needed: "no" to the question about it).
  s.Run(kNewFile + Task(1) + Rule(10) + "A" + "n" + "Qy");
  ASSERT_TRUE(s.Ended()) << s.Dump();
  EXPECT_EQ(Lines(s, "ann.RES")[0], "1 A,B├A #2/1");
  // The axiom at once: one sequent replaces the two; then the longer proof again changes nothing.
  // (The list reopens on the task last chosen.)
  s.Run(kReadBack + Task(1) + "A" + "Nj" + "<Enter>" + Rule(10) + "A" + "n" + "Qy");
  ASSERT_TRUE(s.Ended()) << s.Dump();
  EXPECT_EQ(Lines(s, "ann.RES")[0], "1 A,B├A #1/1");
}

TEST(ProofSession, RuleStepsOnAnInvalidGoalAreRefusedAndTheErrorsSaved) {
  Session s = WithTasks("1 A├A /1\n");
  s.Run(kNewFile + "0A>B<Enter>" + "R");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kUnprovableInTree) + " A=1 B=0");
  EXPECT_EQ(s.Beeps(), 1);
  s.Run(kNewFile.substr(0, 0) + kReadBack + "0A>B<Enter>" + "R R x" + "Qy");
  ASSERT_TRUE(s.Ended()) << s.Dump();
  std::vector<std::string> lines = Lines(s, "ann.RES");
  EXPECT_EQ(lines[lines.size() - 2], "%MIINUS=2");
  s.Run(kReadBack);
  EXPECT_EQ(s.Cells(56, 75, 1), "Score: (0-2)/1=-200%");
}

TEST(ProofSession, ARefusedStepPointsAtTheSequentThatIsNotValidAndWhatMakesItFalse) {
  // ├& gives A├A and A├AvB; the second ├v on A├AvB leaves A├B, which is not valid.
  Session s = WithTasks("1 A├A&(AvB) /3\n");
  const std::string wrong = kNewFile + Task(1) + Rule(1) + "<Right>" + Rule(4) + "<Down><Left>";
  s.Run(wrong);
  ASSERT_FALSE(s.Ended()) << s.Dump();
  ASSERT_EQ(harness::Utf8(s.State().proof.Current->text), "A├A");
  RunAfresh(s, wrong + "R");
  EXPECT_EQ(s.Row(10), M(msg::kUnprovableInTree) + " A=1 B=0");
  EXPECT_EQ(harness::Utf8(s.State().proof.Current->text), "A├B");
  EXPECT_EQ(s.Row(21), "                                         A├B");
  EXPECT_EQ(s.Backgrounds(21, 41, 45), "72227");  // the mark is on it
  RunAfresh(s, wrong + "Rx");
  EXPECT_EQ(s.State().work.ErrorCount, 1);
  // A message file's longer text leaves room for as many values as fit in the row.
  s.PutFile("PREDMSG.ENG", harness::TestMessageFile() + "60 " + std::string(73, 'm') + "\n");
  RunAfresh(s, wrong + "R");
  EXPECT_EQ(s.Row(10), std::string(73, 'm') + " A=1");
}

TEST(ProofSession, ATwoPremiseRuleGrowsTheTreeAndTheCurrentNodeMovesUp) {
  Session s = WithTasks("1 A,B├A&B /3\n");
  s.Run(kNewFile + Task(1) + Rule(1));
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(23), "                                  A,B├A  A,B├B");
  EXPECT_EQ(s.Backgrounds(23, 34, 41), "72222277");  // the first premise is current
  EXPECT_EQ(s.Cells(79, 80, 24), "├&");
  EXPECT_EQ(s.Cells(1, 6, 24), " 13/3═");
  // Closing both premises finishes the proof; the rule table shows rule 1 normal again.
  RunAfresh(s, kNewFile + Task(1) + Rule(1) + "A<Right>A");
  EXPECT_TRUE(s.State().proof.Root->proved);
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
  EXPECT_EQ(s.Backgrounds(2, 1, 8), "77777777");
  EXPECT_EQ(s.Row(19), "");  // nothing stray above the axioms
}

TEST(ProofSession, ArrowKeysMoveAndTheViewFollowsTheCurrentNode) {
  Session s = WithTasks("1 A,B,C,D,E,F,G,H├A /8\n");
  // Seven weakenings: the current leaf is at depth 7 and the view rests above the root.
  const std::string tall = kNewFile + Task(1) + Repeat(Rule(10), 7);
  s.Run(tall);
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Cells(1, 10, 24), " 18/8══:  ");  // the tree goes on below the drawn part
  EXPECT_EQ(s.Row(23).find("A,B,C,D,E,F├A"), 33u);
  EXPECT_EQ(s.Row(13).find("A├A"), 38u);
  EXPECT_EQ(s.CellAt(39, 13).bg, 2);
  // Down onto the view base redraws the tree with the root at the bottom again.
  RunAfresh(s, tall + Repeat("<Down>", 5));
  EXPECT_EQ(s.Row(23).find("A,B,C,D,E,F,G├A"), 32u);
  EXPECT_EQ(s.Cells(1, 6, 24), " 18/8═");
  EXPECT_EQ(s.CellAt(34, 21).bg, 2);  // A,B,C,D,E,F├A, two levels up, is current
  EXPECT_EQ(s.CellAt(34, 23).bg, 7);
  // A move within the view changes only the two texts: up again.
  RunAfresh(s, tall + Repeat("<Down>", 5) + "<Up>");
  EXPECT_EQ(s.CellAt(34, 21).bg, 7);
  EXPECT_EQ(s.CellAt(35, 19).bg, 2);
  EXPECT_EQ(s.Cells(1, 6, 24), " 18/8═");
  // Left and right on a single premise, up on an open leaf: nothing moves, nothing beeps.
  RunAfresh(s, tall + "<Left><Right><Up>");
  EXPECT_EQ(s.Beeps(), 0);
  EXPECT_EQ(harness::Utf8(s.State().proof.Current->text), "A├A");
}

TEST(ProofSession, DeleteTakesTheProofAwayAndTheResultStays) {
  Session s = WithTasks("1 A,B├A&B /3\n");
  s.Run(kNewFile + Task(1) + Rule(1) + "A<Right>A" + "<Down>" + "Dy");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_FALSE(s.State().proof.Root->proved);
  EXPECT_EQ(s.State().proof.Root->premiseCount, 0);
  EXPECT_EQ(s.Row(23), "");
  EXPECT_EQ(s.Row(10), " " + M(msg::kCommandPrompt));
  EXPECT_EQ(Lines(s, "ann.RES")[0], "1 A,B├A&B #3/3");
}

TEST(ProofSession, AWrongRuleIsRefusedInTheMenuAndNothingChanges) {
  Session s = WithTasks("1 A,B├A&B /3\n");
  s.Run(kNewFile + Task(1) + "R" + Repeat("<Right>", 5) + "<Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kSuccedentMismatch) + " »");
  EXPECT_EQ(s.Beeps(), 1);
  s.Run(kNewFile + Task(1) + "R" + Repeat("<Right>", 5) + "<Enter>x<Esc>");
  EXPECT_EQ(s.State().proof.Root->premiseCount, 0);
  EXPECT_EQ(s.Backgrounds(2, 48, 52), "77777");  // the highlight is gone
  EXPECT_EQ(s.Row(10), " " + M(msg::kCommandPrompt));
}

TEST(ProofSession, ModusPonensAsksForTheFormulaAndTheRuleTableComesBack) {
  Session s = WithTasks("1 A,A»B├B /3\n");
  s.Run(kNewFile + Task(1) + Rule(7) + "A<Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(23), "                               A,A»B├A  A,A»B├A»B");
  // The whole rule table is drawn again after the dialogue over the rule area.
  EXPECT_EQ(s.Cells(1, 8, 2), "Γ├A; Γ├B");
  EXPECT_EQ(s.Cells(1, 5, 6), "Γ├¬¬A");
  EXPECT_EQ(s.Cells(1, 5, 8), " Γ├A ");
  RunAfresh(s, kNewFile + Task(1) + Rule(7) + "A<Enter>A<Right>A");
  EXPECT_TRUE(s.State().proof.Root->proved);
}

TEST(ProofSession, TheExchangeRuleMovesTheChosenFormula) {
  Session s = WithTasks("1 A,B,C├A /3\n");
  s.Run(kNewFile + Task(1) + "R<Left><Enter>" + "<Right><Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(harness::Utf8(s.State().proof.Current->text), "A,C,B├A");
  RunAfresh(s, kNewFile + Task(1) + "R<Left><Enter>" + "<Enter>");
  EXPECT_EQ(harness::Utf8(s.State().proof.Current->text), "B,C,A├A");
}

TEST(ProofSession, APredicateTaskWithBothUniversalRules) {
  Session s = WithTasks("1 ÅxP[x]├ÅxP[x] /3\n");
  // ├Å is rule 10 at level 1, Å├ rule 11 with the term x.
  s.Run(kNewFile + Task(1) + Rule(10) + Rule(11) + "x" + "A");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_TRUE(s.State().proof.Root->proved);
  EXPECT_EQ(harness::Utf8(s.State().proof.Current->text), "P[x]├P[x]");
  EXPECT_EQ(Lines(s, "ann.RES")[0], "1 ÅxP[x]├ÅxP[x] #3/3");
  // The rule table of the predicate level, drawn whole again after the term dialogue.
  EXPECT_EQ(s.Cells(8, 12, 7), "═══├Å");
  EXPECT_EQ(s.Cells(40, 44, 7), "═══S+");
}

TEST(ProofSession, AnEigenvariableThatOccursFreeIsRefused) {
  Session s = WithTasks("1 P[x]├ÅxP[x] /3\n");
  s.Run(kNewFile + Task(1) + Rule(10));
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), "x " + M(msg::kVariableFree));
  int rootColumn = s.State().proof.Root->column;
  EXPECT_EQ(s.CursorX(), rootColumn + 2);  // on the x of P[x]
  EXPECT_EQ(s.CursorY(), 25);
}

TEST(ProofSession, TheEqualityRuleTakesAFormulaAndTwoTerms) {
  Session s = WithTasks("1 x=y,P[x]├P[y] /3\n");
  // R= is rule 14 at level 2: A[a] = P[x], a = x, b = y.
  s.Run(kNewFile + Task(1) + "R<Down><Right><Right><Right><Right><Right><Enter>" + "P[x]<Enter>xy");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  ASSERT_EQ(s.State().proof.Root->premiseCount, 2) << s.Dump();
  EXPECT_EQ(harness::Utf8(s.State().proof.Root->premises[1]->text), "x=y,P[x]├P[x]");
  EXPECT_EQ(harness::Utf8(s.State().proof.Root->premises[2]->text), "x=y,P[x]├x=y");
  s.Run(kNewFile + Task(1) + "R<Down><Right><Right><Right><Right><Right><Enter>" +
        "P[x]<Enter>xyA<Right>A");
  EXPECT_TRUE(s.State().proof.Root->proved);
  // A formula that does not give the succedent is refused, and the tree stays as it was.
  s.Run(kNewFile + Task(1) + "R<Down><Right><Right><Right><Right><Right><Enter>" + "Q[x]<Enter>xy");
  EXPECT_EQ(s.Row(10).rfind(M(msg::kEqualityMismatch), 0), 0u) << s.Row(10);
  EXPECT_EQ(s.State().proof.Root->premiseCount, 0);
}

}  // namespace
