// The built-in teacher as the student meets it: F10 in the rule menu and in the formula editor,
// the question after a finished proof that is longer than needed and the steps it takes away,
// and long searches ended by Esc, by the prover's budget and by the window being closed.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "console/keys.hpp"
#include "harness/session.hpp"
#include "menu/menu.hpp"
#include "reasoning/prover.hpp"
#include "session/work.hpp"
#include "tree/node.hpp"

namespace {

using harness::kNewFile;
using harness::kReadBack;
using harness::M;
using harness::Repeat;
using harness::Rule;
using harness::Session;
using harness::Task;

// Positions in the rule table of a propositional task.
constexpr int kAndRight = 1, kAndLeft = 2, kModusPonens = 7, kNotRight = 8, kWeakening = 10;

// One task per line after the heading: task k is on line k + 1 of the list.
const std::string kTasks =
    "Tasks for the teacher's help\n"
    "1 A,B├A&B\n"                              // 1: ├& at once
    "2 C&D,A├C\n"                              // 2: the formula C&D moved first
    "3 C,C»A&B├A&B\n"                          // 3: »- with the formula C
    "4 A»B,A»¬B├¬A\n"                          // 4: ├¬ with the formula B
    "5 A&B├A\n"                                // 5: &├, then the axiom
    "6 E,E»(E»D),D»(D»C),C»(C»B),B»(B»A)├A\n"  // 6: thousands of search nodes
    "7 C»A,D»A,B»A,B├A\n"                      // 7: »- candidates that do not hold
    "8 ÅxP[x]├P[x]\n"                          // 8: predicate logic
    "9 A&B├B&A\n";                             // 9: a search of four nodes

Session WithTasks() {
  return Session({harness::File{"tasks.TSK", kTasks}});
}

std::string Open(int task) {
  return kNewFile + Task(task + 1);
}

TEST(TeacherInTheMenu, F10NamesTheNextRuleOnTheMessageRowUnderTheMenusKeyLine) {
  struct Case {
    int task;
    std::string hint;
  };
  const Case cases[] = {{1, M(msg::kApplyRule) + " ├&"},
                        {2, M(msg::kApplyRule) + " S~"},
                        {3, M(msg::kApplyRule) + " »-"},
                        {4, M(msg::kApplyRule) + " ├¬"},
                        {5, M(msg::kApplyRule) + " &├"}};
  for (const Case& c : cases) {
    Session s = WithTasks();
    // The highlight is moved away first: the hint puts it back on the first rule. The first F10
    // of a task says that the task is no longer scored; a key goes on to the answer.
    s.Run(Open(c.task) + "R<Right><Right><F10>x");
    ASSERT_FALSE(s.Ended()) << s.Dump();
    EXPECT_EQ(s.Row(10), c.hint) << c.task << "\n" << s.Dump();
    EXPECT_EQ(s.Row(9), " <Esc>  Help  F10(Teacher)   →  ←  ↑  ↓  <Enter>") << c.task;
    EXPECT_EQ(s.Backgrounds(3, 1, 8), "22222222") << c.task;  // rule 1 highlighted again
    EXPECT_EQ(s.CursorX(), 80);
    EXPECT_EQ(s.CursorY(), 10);
    EXPECT_EQ(s.Beeps(), 0);
  }
}

TEST(TeacherInTheMenu, AHintForOneOfTheTwoRulesNamedOrSaysWhichDisjunctItKeeps) {
  Session s({harness::File{"tasks.TSK", "1 A├BvA\n2 B├BvA\n"}});
  s.Run(kNewFile + Task(1) + "R<F10>x");
  EXPECT_EQ(s.Row(10), M(msg::kApplyRule) + " ├v " + M(msg::kWithDisjunct) + " A") << s.Dump();
  s.Run(kNewFile + Task(2) + "R<F10>x");
  EXPECT_EQ(s.Row(10), M(msg::kApplyRule) + " ├v " + M(msg::kWithDisjunct) + " B");
}

TEST(TeacherInTheMenu, TheFirstF10OfATaskSaysThatItIsNoLongerScoredOnce) {
  Session s = WithTasks();
  s.Run(Open(1) + "R<F10>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kTaskNoLongerScored));
  EXPECT_TRUE(s.State().work.TeacherHelpUsed);
  s.Run(Open(1) + "R<F10>x<Esc>R<F10>");
  EXPECT_EQ(s.Row(10), M(msg::kApplyRule) + " ├&");  // the second time: the answer at once
  // A new task asks again; an own goal is never scored and is not told.
  s.Run(Open(1) + "R<F10>x<Esc>NY" + harness::Task(3) + "R<F10>");
  EXPECT_EQ(s.Row(10), M(msg::kTaskNoLongerScored));
  s.Run(kNewFile + "0A,B>A&B<Enter>R<F10>");
  EXPECT_EQ(s.Row(10), M(msg::kApplyRule) + " ├&");
}

TEST(TeacherInTheMenu, TheNextKeyBringsTheMenusInstructionBackAndTheTaskIsNotScored) {
  Session s = WithTasks();
  s.Run(Open(1) + "R<F10>x<Right><Left><Enter>A<Right>A");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_TRUE(s.State().proof.Root->proved);
  EXPECT_TRUE(s.State().work.TeacherHelpUsed);
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
  EXPECT_EQ(s.Cells(1, 1, 1), "1");  // not recorded as solved
  EXPECT_EQ(s.FileText("ann.RES").find("#"), std::string::npos);

  s.Run(Open(1) + "R<F10>x<Right>");
  EXPECT_EQ(s.Row(10), M(msg::kChooseRule));
}

TEST(TeacherInTheMenu, AnAxiomAndAPredicateTaskHaveTheirOwnAnswers) {
  Session s({harness::File{"tasks.TSK", "1 A,B├B\n2 ÅxP[x]├P[x]\n"}});
  s.Run(kNewFile + Task(1) + "R<F10>x");
  EXPECT_EQ(s.Row(10), M(msg::kIsAnAxiom));
  s.Run(kReadBack + Task(2) + "R<F10>x");
  EXPECT_EQ(s.Row(10), M(msg::kApplyRule) + " Å├");
  // Asked is asked: the predicate task is no longer scored either.
  EXPECT_TRUE(s.State().work.TeacherHelpUsed);
}

TEST(TeacherInTheEditor, F10GivesTheFormulaOfModusPonensAndOfNotRight) {
  struct Case {
    int task, rule, row;
    std::string answer;
  };
  // »- asks for A on row 8, ├¬ for B on row 9.
  const Case cases[] = {{3, kModusPonens, 8, M(msg::kFormulaForModusPonens) + " C"},
                        {4, kNotRight, 9, M(msg::kFormulaForNotRight) + " B"}};
  for (const Case& c : cases) {
    Session s = WithTasks();
    s.Run(Open(c.task) + Rule(c.rule) + "<F10>x");
    ASSERT_FALSE(s.Ended()) << s.Dump();
    EXPECT_EQ(s.Row(10), c.answer) << s.Dump();
    // The formula is only shown: the line still offers the sequent, and the cursor is on it.
    EXPECT_EQ(s.CursorY(), c.row) << s.Dump();
    EXPECT_TRUE(s.State().work.TeacherHelpUsed);
  }
  // The first key after F10 still replaces the offered text.
  Session s = WithTasks();
  s.Run(Open(3) + Rule(kModusPonens) + "<F10>xC<Enter>A<Right>A");
  EXPECT_TRUE(s.State().proof.Root->proved) << s.Dump();
}

TEST(ShortestProofCheck, AShortestProofIsNotQuestioned) {
  Session s = WithTasks();
  s.Run(Open(5) + Rule(kAndLeft) + "A");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
  EXPECT_EQ(s.State().proof.Root->shortestLength, 2);
  EXPECT_EQ(s.Beeps(), 0);
}

// Task 5 proved in three sequents where two do: &├, then a weakening, then the axiom.
const std::string kOneTooMany = Open(5) + Rule(kAndLeft) + Rule(kWeakening) + "A";

TEST(ShortestProofCheck, AProofOneSequentTooLongIsQuestionedOnEveryPass) {
  Session s = WithTasks();
  s.Run(kOneTooMany);
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kLongerThanNeeded));
  EXPECT_EQ(s.FileText("ann.RES").substr(0, 16), "Tasks for the te");
  EXPECT_NE(s.FileText("ann.RES").find("5 A&B├A  #3"), std::string::npos);  // recorded
  // Other keys than the answers beep; no keeps the proof, and the next pass asks again.
  s.Run(kOneTooMany + "xn<Down>");
  EXPECT_EQ(s.Row(10), M(msg::kLongerThanNeeded));
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_TRUE(s.State().proof.Root->proved);
}

TEST(ShortestProofCheck, YesShowsTheFirstLongerStepAndTakesTheWorkAboveItAway) {
  Session s = WithTasks();
  // The &├ step at the goal is the first of a shortest proof; the weakening above it is not.
  s.Run(kOneTooMany + "y");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10),
            M(msg::kIsAnAxiom));  // what the shortest proof does there: close it as an axiom
  EXPECT_EQ(s.Cells(1, 6, 11), M(msg::kStepsTakenAway));
  EXPECT_EQ(s.State().proof.Current, s.State().proof.Root->premises[1]);

  s.Run(kOneTooMany + "yx");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  const tree::ProofNode& root = *s.State().proof.Root;
  EXPECT_FALSE(root.proved);
  EXPECT_EQ(harness::Utf8(root.ruleName), "&├");
  ASSERT_EQ(root.premiseCount, 1);
  const tree::ProofNode& premise = *root.premises[1];
  EXPECT_EQ(premise.ruleName, "**");
  EXPECT_EQ(premise.premiseCount, 0);
  EXPECT_EQ(s.State().proof.Current, &premise);
  EXPECT_EQ(s.State().proof.StepCount, 2);
  EXPECT_EQ(s.Row(10), " " + M(msg::kCommandPrompt));
  EXPECT_EQ(s.Row(23), "                                     A,B├A");
  EXPECT_EQ(s.Backgrounds(23, 38, 42), "22222");  // the open premise is current
  EXPECT_EQ(s.Row(21), "");                       // nothing left above it
  EXPECT_EQ(s.Cells(79, 80, 24), "&├");
  // Proved again the short way, the proof is complete and not questioned.
  s.Run(kOneTooMany + "yx" + "A");
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
}

// ├Av¬A in its eight sequents, and in nine with a weakening that is not needed.
std::string ExcludedMiddleProof(bool withWeakening) {
  std::string p =
      "├Av¬A\n¬-\n1\n├¬¬(Av¬A)\n├¬\n2\n¬(Av¬A)├Av¬A\n├v\n1\n¬(Av¬A)├¬A\n├¬\n2\n"
      "¬(Av¬A),A├Av¬A\n├v\n1\n¬(Av¬A),A├A\nAx\n0\n";
  p += withWeakening ? "¬(Av¬A),A├¬(Av¬A)\nS+\n1\n¬(Av¬A)├¬(Av¬A)\nAx\n0\n"
                     : "¬(Av¬A),A├¬(Av¬A)\nAx\n0\n";
  return p + "¬(Av¬A)├¬(Av¬A)\nAx\n0\n";
}

TEST(ExactHints, AProofOneSequentLongerThanTheShortestIsQuestionedOnlyByTheExactHints) {
  const std::vector<harness::File> files = {{"tasks.TSK", "1 ├Av¬A /8\n"},
                                            {"EIGHT.PRF", ExcludedMiddleProof(false)},
                                            {"NINE.PRF", ExcludedMiddleProof(true)}};
  for (bool exact : {true, false}) {
    Session s(files);
    s.SetExactHints(exact);
    s.Run(kNewFile + Task(1) + "Leight<Enter>");
    ASSERT_TRUE(s.State().proof.Root->proved) << s.Dump();
    EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt)) << exact;
    s.Run(kNewFile + Task(1) + "Lnine<Enter>");
    ASSERT_TRUE(s.State().proof.Root->proved) << s.Dump();
    // The level-by-level search's proof has 11 sequents: nine are not too many for it.
    EXPECT_EQ(s.Row(10), exact ? M(msg::kLongerThanNeeded)
                               : M(msg::kProofComplete) + " " + M(msg::kCommandPrompt))
        << exact;
    EXPECT_EQ(s.State().proof.Root->shortestLength, exact ? 8 : 11);
  }
}

TEST(LongSearches, EscEndsTheSearchWithoutAnAnswerAndTheTreeStaysAsItWas) {
  Session s = WithTasks();
  s.Run(Open(6) + "R<F10>x<Esc>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kProverGaveUp));
  EXPECT_EQ(s.KeysRead(), static_cast<int>(console::ParseKeys(Open(6) + "R<F10>x<Esc>")->size()));
  EXPECT_EQ(s.State().proof.Root->premiseCount, 0);
  EXPECT_EQ(s.State().proof.Root->shortestLength, 0);  // nothing kept: the hint may be asked again
  EXPECT_TRUE(s.State().work.TeacherHelpUsed);        // asked, though not answered
  // The Esc went to the search, not to the menu, which is still open.
  s.Run(Open(6) + "R<F10>x<Esc><Esc>");
  EXPECT_EQ(s.Row(10), " " + M(msg::kCommandPrompt));
}

TEST(LongSearches, KeysOtherThanEscStayForAfterTheSearch) {
  Session s = WithTasks();
  // The search of task 6 runs to its end; the Right key then moves the highlight.
  s.Run(Open(6) + "R<F10>x<Right>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kChooseRule));
  EXPECT_EQ(s.State().application.selected, 2);
}

TEST(LongSearches, TheBudgetEndsAHintAndTheCheckOfAFinishedProofAsksNothing) {
  Session s = WithTasks();
  s.SetProverBudget(2);
  s.Run(Open(6) + "R<F10>x");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kProverGaveUp));
  EXPECT_EQ(s.State().proof.Root->premiseCount, 0);

  // The finished proof's length is not found: said once with a key, then never asked again.
  const std::string proof = Open(9) + Rule(kAndLeft) + Rule(kAndRight) + "A<Right>A";
  s.Run(proof);
  EXPECT_EQ(s.Row(10), M(msg::kProverGaveUp));
  s.Run(proof + "x<Down><Up>");
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
  EXPECT_EQ(s.State().proof.Root->shortestLength, tree::kLengthNotFound);
}

TEST(LongSearches, ClosingTheWindowDuringASearchSavesAndEnds) {
  Session s = WithTasks();
  s.RunUntilSignal(Open(6) + "R<F10>x", SIGHUP);
  EXPECT_TRUE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.ExitCode(), 128 + SIGHUP);
  EXPECT_EQ(s.Row(10), M(msg::kProverWorking));  // the search was running
  EXPECT_TRUE(s.HasFile("ann.RES"));
}

TEST(SearchNotices, ATooLongPremiseIsShownOnceAndTheSearchGoesOn) {
  Session s = WithTasks();
  // An own goal of 79 characters: "¬-" and the second premise of "»-" would not fit.
  const std::string goal = Repeat("C,", 36) + "A<F4>B,A>B";
  s.Run(kNewFile + "0" + goal + "<Enter>" + "R<F10>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kPremiseTooLong));
  EXPECT_EQ(s.Beeps(), 1);
  s.Run(kNewFile + "0" + goal + "<Enter>" + "R<F10>x");
  // The level-by-level search finds no rule; the prover's own searches do: a C moved to the
  // end and dropped leaves room for »-.
  EXPECT_EQ(s.Row(10), M(msg::kApplyRule) + " S~");
  EXPECT_EQ(s.Beeps(), 1);
  // The request met more than one such premise.
  reasoning::ProverRequest request;
  request.sequent = s.State().proof.Root->text;
  int tooLong = 0;
  request.notice = [&](reasoning::ProverNotice n) {
    if (n == reasoning::ProverNotice::PremiseTooLong) ++tooLong;
  };
  reasoning::RunProverRequest(request);
  EXPECT_GT(tooLong, 1);
}

TEST(SearchNotices, ADroppedModusPonensCandidateBeepsOnceARequest) {
  // The search itself meets such candidates more than once.
  reasoning::ProverRequest request;
  request.sequent = base::Text<80>(harness::T("C»A,D»A,B»A,B├A"));
  int dropped = 0;
  request.notice = [&](reasoning::ProverNotice n) {
    if (n == reasoning::ProverNotice::ModusPonensPremiseInvalid) ++dropped;
  };
  Session s = WithTasks();
  s.Run(Open(7) + "R<F10>x");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kApplyRule) + " »-");
  EXPECT_EQ(s.Beeps(), 1);
  reasoning::RunProverRequest(request);  // the rule table of the task is still built
  EXPECT_GT(dropped, 1);
}

}  // namespace
