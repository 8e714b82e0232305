// The built-in teacher on tasks of predicate logic and equality, as the student meets it: F10
// in the rule menu, at the term of Å├ and ├É and in the formula editor of R=, the question after
// a finished proof that is longer than needed, and a sequent that has no proof.
#include <gtest/gtest.h>

#include <string>

#include "harness/session.hpp"
#include "tree/node.hpp"

namespace {

using harness::kNewFile;
using harness::M;
using harness::Rule;
using harness::Session;
using harness::Task;

// Positions in the rule table: at level 1 (predicate logic) and at level 2 (with equality).
constexpr int kAndLeft = 2, kForAllRight = 10, kForAllLeft = 11, kExistsRight = 12;
constexpr int kWeakeningAtLevel1 = 14, kEquality = 14;

// The sample tasks of predicate logic and equality, and two more, one per line after the
// heading: task k is on line k + 1 of the list.
const std::string kTasks =
    "Predicate logic\n"
    "1 ÅxP[x]├ÉxP[x]\n"
    "2 Åx(P[x]&Q[x])├ÅxP[x]\n"
    "3 ÉxÅyR[x,y]├ÅyÉxR[x,y]\n"
    "4 Åx(P[x]»Q[x]),ÅxP[x]├ÅxQ[x]\n"
    "5 x=y,P[x]├P[y]\n"
    "6 x=y,y=z├x=z\n"
    "7 x=y,ÅzP[z,x]├ÅzP[z,y]\n"
    "8 ÅxP[x]├P[y]\n"
    "9 P[x]├ÅxP[x]\n";

Session WithTasks() {
  return Session({harness::File{"tasks.TSK", kTasks}});
}

std::string Open(int task) {
  return kNewFile + Task(task + 1);
}

TEST(TeacherOnPredicateTasks, F10InTheMenuNamesTheRuleOfAShortestProof) {
  const struct {
    int task;
    const char* rule;
  } kCases[] = {{1, "├É"}, {2, "├Å"}, {3, "├Å"}, {4, "├Å"}, {5, "»-"}, {6, "R="}, {7, "R="}};
  for (const auto& c : kCases) {
    Session s = WithTasks();
    s.Run(Open(c.task) + "R<F10>x");
    ASSERT_FALSE(s.Ended()) << s.Dump();
    EXPECT_EQ(s.Row(10), M(msg::kApplyRule) + " " + c.rule) << c.task << "\n" << s.Dump();
    EXPECT_TRUE(s.State().work.TeacherHelpUsed);
    // The hint keeps the length found, for the check of the finished proof.
    EXPECT_NE(s.State().proof.Root->shortestLength, 0) << c.task;
  }
}

TEST(TeacherOnPredicateTasks, F10AtTheTermGivesTheTermAndTheLetterIsTypedAfterIt) {
  Session s = WithTasks();
  s.Run(Open(8) + Rule(kForAllLeft) + "<F10>x");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kTermForForAllLeft) + " y") << s.Dump();
  EXPECT_EQ(s.CursorY(), 8);  // back at "t="
  EXPECT_EQ(s.CursorX(), 3);
  s.Run(Open(8) + Rule(kForAllLeft) + "<F10>xyA");
  EXPECT_TRUE(s.State().proof.Root->proved) << s.Dump();
  // ├É: the term that makes its premise an axiom.
  s.Run(Open(1) + Rule(kExistsRight) + "<F10>x");
  EXPECT_EQ(s.Row(10), M(msg::kTermForExistsRight) + " x") << s.Dump();
}

TEST(TeacherOnPredicateTasks, F10InTheEditorOfTheEqualityRuleGivesItsFormulaAndTerms) {
  Session s = WithTasks();
  s.Run(Open(7) + Rule(kEquality) + "<F10>x");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kFormulaForEquality) + " ÅzP[z,x]  a=x  b=y") << s.Dump();
  // Typed as given, the step closes the task with two axioms.
  s.Run(Open(7) + Rule(kEquality) + "<F10>x<F5>zP[z,x]<Enter>xyA<Right>A");
  EXPECT_TRUE(s.State().proof.Root->proved) << s.Dump();
  EXPECT_EQ(s.State().proof.StepCount, 3);
}

TEST(TeacherOnPredicateTasks, ASequentFalseInASmallModelHasNoHint) {
  Session s = WithTasks();
  s.Run(Open(9) + "R<F10>x");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kFalseInSmallModel));
  EXPECT_EQ(s.State().proof.Root->premiseCount, 0);
}

TEST(TeacherOnPredicateTasks, EscEndsALongSearchAndTheTreeStaysAsItWas) {
  // The drinker takes the search thousands of nodes.
  Session s({harness::File{"tasks.TSK", "Drinker\n1 ├Éx(P[x]»ÅyP[y])\n"}});
  s.Run(Open(1) + "R<F10>x<Esc>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kProverGaveUp));
  EXPECT_EQ(s.State().proof.Root->premiseCount, 0);
  EXPECT_EQ(s.State().proof.Root->shortestLength, 0);  // the hint may be asked for again
  s.Run(Open(1) + "R<F10>x");
  EXPECT_EQ(s.Row(10), M(msg::kApplyRule) + " ¬-");
  EXPECT_EQ(s.State().proof.Root->shortestLength, 15);
}

TEST(TeacherOnPredicateTasks, ALongerProofIsQuestionedAndTheWalkFindsTheStepTooMany) {
  // Task 2 in five sequents where four do: ├Å, Å├ with x, &├, then a weakening before the axiom.
  const std::string proof = Open(2) + Rule(kForAllRight) + Rule(kForAllLeft) + "x" +
                            Rule(kAndLeft) + Rule(kWeakeningAtLevel1) + "A";
  Session s = WithTasks();
  s.Run(proof);
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kLongerThanNeeded)) << s.Dump();
  EXPECT_EQ(s.State().proof.Root->shortestLength, 4);
  s.Run(proof + "yx");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  // The weakening is taken away; its conclusion is an axiom.
  const tree::ProofNode* node = s.State().proof.Current;
  EXPECT_EQ(harness::Utf8(node->text), "P[x],Q[x]├P[x]");
  EXPECT_EQ(node->ruleName, "**");
  EXPECT_FALSE(s.State().proof.Root->proved);
  EXPECT_EQ(s.State().proof.StepCount, 4);
  // Proved the short way, the proof is not questioned.
  s.Run(proof + "yxA");
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt)) << s.Dump();
}

}  // namespace
