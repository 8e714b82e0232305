// Taking changes of the tree back and bringing them again, as the student does it: Backspace
// undoes a rule step, an axiom, a link, a deletion and the steps the teacher took away, Y redoes
// them until a new change, and Tab goes to the next open sequent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness/session.hpp"
#include "tree/node.hpp"

namespace {

using harness::kNewFile;
using harness::M;
using harness::Repeat;
using harness::Rule;
using harness::Session;
using harness::Task;

constexpr int kAndRight = 1, kAndLeft = 2, kOrRightSecond = 4, kWeakening = 10;

// The text of the current sequent as the screen marks it (green), row 24's task number aside.
std::string CurrentOnScreen(const Session& s) {
  std::string marked;
  for (int y = 11; y <= 25; ++y) {
    if (y == 24) continue;
    for (int x = 1; x <= 80; ++x)
      if (s.CellAt(x, y).bg == 2) marked += s.Cells(x, x, y);
  }
  return marked;
}

// Task 1: ├& gives A,B├A and A,B├B&A; the second is proved but for one open sequent by the proof
// file LEM.PRF.
const std::string kTasks = "1 A,B├A&(B&A)\n2 A,B,C├(A&B)&C\n3 A&B├A\n";
const std::string kLemma = "A,B├B&A\r\n├&\r\n2\r\nA,B├B\r\n**\r\n0\r\nA,B├A\r\nAx\r\n0\r\n";

Session WithTasks() {
  return Session({{"tasks.TSK", kTasks}, {"LEM.PRF", kLemma}});
}

// Runs the keys in the session's folder, without the tree an earlier run left unfinished.
void RunAfresh(Session& s, const std::string& keys) {
  std::filesystem::remove(s.Folder() / "ann.KEP");
  s.Run(keys);
}

// The rule step at the goal, the axiom on its first premise, the link on its second, and D there.
// Row 23 with the two premises of the goal, drawn wider apart while the linked proof stands
// above the second; row 21 with the linked premises.
const std::string kPremises = "                                 A,B├A  A,B├B&A";
const std::string kPremisesWide = "                                A,B├A   A,B├B&A";
const std::string kLinked = "                                      A,B├B  A,B├A";

const std::string kFourChanges =
    kNewFile + Task(1) + Rule(kAndRight) + "A" + "<Right>" + "LLEM<Enter>" + "Dy";

TEST(Undo, BackspaceTakesBackADeletionALinkAnAxiomAndARuleStepAndBeepsAtTheBareGoal) {
  Session s = WithTasks();
  RunAfresh(s, kFourChanges);
  ASSERT_FALSE(s.Ended()) << s.Dump();
  ASSERT_EQ(s.Row(23), kPremisesWide) << s.Dump();
  ASSERT_EQ(s.Row(21), "") << "D took the linked proof away";
  ASSERT_EQ(s.Beeps(), 0);
  EXPECT_EQ(s.Cells(73, 80, 9), "BS Undo ") << "the key line names the undo key";

  struct Step {
    std::string row21, row23, current, steps;
  };
  const Step steps[] = {
      // The deletion undone: the linked proof is back, the cursor where D was pressed.
      {kLinked, kPremisesWide, "A,B├B&A", " 15═"},
      // The link undone.
      {"", kPremises, "A,B├B&A", " 13═"},
      // The axiom undone: the cursor on the sequent it closed.
      {"", kPremises, "A,B├A", " 13═"},
      // The rule step undone: the bare goal.
      {"", "", "A,B├A&(B&A)", " 11═"},
  };
  std::string keys = kFourChanges;
  for (const Step& step : steps) {
    keys += "<BS>";
    RunAfresh(s, keys);
    ASSERT_FALSE(s.Ended()) << s.Dump();
    EXPECT_EQ(s.Row(21), step.row21) << keys << "\n" << s.Dump();
    EXPECT_EQ(s.Row(23), step.row23) << keys;
    EXPECT_EQ(CurrentOnScreen(s), step.current) << keys;
    EXPECT_EQ(s.Cells(1, 4, 24), step.steps) << keys;
    EXPECT_EQ(s.Row(10), " " + M(msg::kCommandPrompt));
    EXPECT_EQ(s.Beeps(), 0);
  }
  RunAfresh(s, keys + "<BS>");
  EXPECT_EQ(s.Beeps(), 1) << "nothing left to undo";
  EXPECT_EQ(CurrentOnScreen(s), "A,B├A&(B&A)");
}

TEST(Redo, YBringsTheChangesBackInOrderUntilANewStep) {
  Session s = WithTasks();
  const std::string undone = kFourChanges + Repeat("<BS>", 4);
  // Redo the rule step: the cursor where the step left it, on the first premise.
  RunAfresh(s, undone + "y");
  EXPECT_EQ(s.Row(23), kPremises);
  EXPECT_EQ(CurrentOnScreen(s), "A,B├A");
  RunAfresh(s, undone + "yY");  // the axiom
  EXPECT_EQ(s.Cells(34, 38, 22), "═══Ax");
  RunAfresh(s, undone + "yYY");  // the link
  EXPECT_EQ(s.Row(21), kLinked);
  RunAfresh(s, undone + "yYYY");  // the deletion
  EXPECT_EQ(s.Row(21), "");
  EXPECT_EQ(s.Cells(1, 4, 24), " 13═");
  EXPECT_EQ(s.Beeps(), 0);
  RunAfresh(s, undone + "yYYYY");
  EXPECT_EQ(s.Beeps(), 1) << "nothing left to redo";

  // Two undone, then a new change: the changes undone cannot come back.
  RunAfresh(s, kFourChanges + "<BS><BS><BS>" + "A" + "Y");
  EXPECT_EQ(s.Beeps(), 1) << s.Dump();
  EXPECT_EQ(s.Cells(34, 38, 22), "═══Ax");
  EXPECT_EQ(s.Row(21), "");
}

TEST(Undo, TheErrorCountStaysWhenTheStepBehindTheErrorIsUndone) {
  Session s({harness::File{"tasks.TSK", "1 A├AvB\n"}});
  // The second ├v leaves A├B, which is not valid: the next R is an error; then the step is
  // undone and rule steps are taken again.
  RunAfresh(s, kNewFile + Task(1) + Rule(kOrRightSecond) + "Rx" + "<BS>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.State().proof.StepCount, 1);
  EXPECT_FALSE(s.State().work.UnprovableFlag);
  EXPECT_EQ(s.State().work.ErrorCount, 1);
}

TEST(Undo, StepsTheTeacherTookAwayComeBack) {
  Session s = WithTasks();
  // &├, a weakening and the axiom: one sequent more than needed; yes shows where and takes the
  // weakening away.
  const std::string takenAway =
      kNewFile + Task(3) + Rule(kAndLeft) + Rule(kWeakening) + "A" + "y" + "x";
  RunAfresh(s, takenAway);
  ASSERT_FALSE(s.Ended()) << s.Dump();
  ASSERT_EQ(s.State().proof.StepCount, 2);
  RunAfresh(s, takenAway + "<BS>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.State().proof.StepCount, 3);
  EXPECT_TRUE(s.State().proof.Root->proved);
  EXPECT_EQ(CurrentOnScreen(s), "A,B├A") << "where the steps were taken away";
  // The longer proof is questioned again.
  EXPECT_EQ(s.Row(10), M(msg::kLongerThanNeeded));
}

TEST(NextOpen, TabGoesThroughTheOpenSequentsFromLeftToRightAndRoundAgain) {
  Session s = WithTasks();
  // ├& twice: A,B,C├A and A,B,C├B above A,B,C├A&B, and A,B,C├C beside it.
  const std::string three = kNewFile + Task(2) + Rule(kAndRight) + Rule(kAndRight);
  struct Case {
    std::string keys, current;
  };
  const Case cases[] = {
      {"", "A,B,C├A"},
      {"<Tab>", "A,B,C├B"},
      {"<Tab><Tab>", "A,B,C├C"},
      {"<Tab><Tab><Tab>", "A,B,C├A"},    // round again
      {"<Down><Down><Tab>", "A,B,C├A"},  // from the goal, which is not open
      {"A", "A,B,C├A"},                  // the axiom leaves the cursor where it is
      {"A<Tab>", "A,B,C├B"},
  };
  for (const Case& c : cases) {
    RunAfresh(s, three + c.keys);
    ASSERT_FALSE(s.Ended()) << s.Dump();
    EXPECT_EQ(CurrentOnScreen(s), c.current) << c.keys;
    EXPECT_EQ(s.Beeps(), 0) << c.keys;
  }
  // All closed: Tab beeps and the cursor stays.
  RunAfresh(s, three + "A<Tab>A<Tab>A<Tab>");
  ASSERT_TRUE(s.State().proof.Root->proved) << s.Dump();
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(CurrentOnScreen(s), "A,B,C├C");
}

}  // namespace
