// Choosing or typing the goal of a task, and the task loop around it, as the student sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor.hpp"
#include "formula/sequent_check.hpp"
#include "formula/syntax.hpp"
#include "harness/session.hpp"
#include "menu/rule_table.hpp"
#include "session/work.hpp"
#include "tree/node.hpp"
#include "ui/regions.hpp"

namespace {

using harness::M;
using harness::Session;

// Past the title and the first help page, a new results file from "tasks.TSK".
const std::string kList = "x<Esc>ann<Enter>tasks<Enter>Ann<Enter>";

std::string Repeat(const std::string& keys, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += keys;
  return out;
}

std::vector<harness::File> TaskFile(const std::string& utf8) {
  return {harness::File{"tasks.TSK", utf8}};
}

// Lines 1 to 25 are tasks "n A├A /1"; 26 and 27 the error and name lines.
std::string ManyTasks() {
  std::string tasks;
  for (int n = 1; n <= 25; ++n) tasks += std::to_string(n) + " A├A /1\n";
  return tasks;
}

// Both conditions count: no task may be active, and row 13 must begin with the list's heading. The
// rfind from position 0 is a prefix test, since the file name that follows the heading differs
// between runs.
bool InTaskList(const Session& s) {
  return !s.State().taskActive && s.Row(13).rfind("==== " + M(msg::kTaskListHeading), 0) == 0;
}

TEST(TaskList, ShowsTheHeaderTheKeysAndTheLinesWithTheHighlight) {
  Session s(TaskFile("1 A├A /1\n2 A&B├B&A /5\n"));
  s.Run(kList);
  ASSERT_FALSE(s.Ended()) << s.Dump();
  // FullRow keeps the blanks at the end of a row, which Row drops, so the 25 blanks after the bar
  // can be compared too.
  EXPECT_EQ(s.FullRow(13).substr(0, 79),
            "==== [M52]: tasks.TSK=================================" + std::string(25, ' '));
  EXPECT_EQ(s.Row(14), "<Esc>  Help  0  <Enter>  ↑  ↓  <PgUp>  <PgDn>");
  EXPECT_EQ(s.Foregrounds(13, 1, 79), std::string(79, '0'));
  EXPECT_EQ(s.Backgrounds(14, 1, 79), std::string(79, '7'));
  EXPECT_EQ(s.Row(15), M(msg::kOwnGoalLine));
  // The highlight is as wide as the text of its line, not as the row: "[M51]" has five characters,
  // so five cells have background 2 and the other 74 keep background 7.
  EXPECT_EQ(s.Backgrounds(15, 1, 79), "22222" + std::string(74, '7'));
  EXPECT_EQ(s.Row(16), "1 A├A /1");
  EXPECT_EQ(s.Row(17), "2 A&B├B&A /5");
  EXPECT_EQ(s.Row(18), "%MIINUS=0");
  EXPECT_EQ(s.Row(19), "%STUDENT=Ann");
  EXPECT_EQ(s.Foregrounds(16, 1, 79), std::string(79, '1'));
  // The list ends on row 19 here. The rows below it must still be cleared and painted in the
  // list's background, or remains of an earlier screen would show.
  for (int row = 20; row <= 25; ++row) {
    EXPECT_EQ(s.Row(row), "") << row;
    EXPECT_EQ(s.Backgrounds(row, 1, 79), std::string(79, '7')) << row;
  }
  for (int row = ui::CommandRow; row <= 12; ++row) EXPECT_EQ(s.Row(row), "") << row;
  EXPECT_EQ(s.CursorX(), 1);
  EXPECT_EQ(s.CursorY(), 15);
}

TEST(TaskList, UpAndDownMoveTheHighlightAndScrollAtTheEdges) {
  Session s(TaskFile(ManyTasks()));
  s.Run(kList + Repeat("<Down>", 12));
  EXPECT_EQ(s.State().work.TaskCurrent, 12);
  EXPECT_EQ(s.State().work.TaskTop, 2);
  EXPECT_EQ(s.State().work.TaskRow, 11);
  EXPECT_EQ(s.Row(15), "2 A├A /1");
  EXPECT_EQ(s.Row(24), "11 A├A /1");
  EXPECT_EQ(s.Backgrounds(24, 1, 1), "7");
  EXPECT_EQ(s.Row(25), "12 A├A /1");
  // "12 A├A /1" has nine characters, so the tenth cell is the first one outside the highlight.
  EXPECT_EQ(s.Backgrounds(25, 1, 10), "2222222227");
  EXPECT_EQ(s.CursorY(), 25);

  s.Run(kList + Repeat("<Down>", 12) + Repeat("<Up>", 11));
  EXPECT_EQ(s.State().work.TaskCurrent, 1);
  EXPECT_EQ(s.State().work.TaskTop, 1);
  EXPECT_EQ(s.State().work.TaskRow, 1);
  EXPECT_EQ(s.Row(15), "1 A├A /1");
  EXPECT_EQ(s.Backgrounds(15, 1, 1), "2");
  EXPECT_EQ(s.Row(16), "2 A├A /1");
  EXPECT_EQ(s.Backgrounds(16, 1, 1), "7");
  EXPECT_EQ(s.Row(25), "11 A├A /1");

  // Up on line 0 and Down on the last line change nothing and do not beep.
  s.Run(kList + "<Up>" + Repeat("<Down>", 30));
  EXPECT_EQ(s.State().work.TaskCurrent, 27);
  EXPECT_EQ(s.State().work.TaskTop, 17);
  EXPECT_EQ(s.Row(25), "%STUDENT=Ann");
  EXPECT_EQ(s.Beeps(), 0);
  // Keys the list has no use for beep once each and leave the highlight alone, unlike an arrow key
  // that can go no further.
  s.Run(kList + "<Home><F1>");
  EXPECT_EQ(s.Beeps(), 2);
  EXPECT_EQ(s.State().work.TaskCurrent, 0);
}

TEST(TaskList, PageKeysScrollTenLinesAndStopAtTheEnds) {
  struct Step {
    std::string keys;
    int top, current;
    std::string firstRow, lastRow;
  };
  const std::vector<Step> steps = {
      {"<PgDn>", 10, 10, "10 A├A /1", "20 A├A /1"},
      {"<PgDn><PgDn>", 17, 17, "17 A├A /1", "%STUDENT=Ann"},
      {"<PgDn><PgDn><PgDn>", 17, 17, "17 A├A /1", "%STUDENT=Ann"},
      {"<PgDn><PgDn><PgUp>", 7, 7, "7 A├A /1", "17 A├A /1"},
      {"<PgDn><PgDn><PgUp><PgUp>", 0, 0, M(msg::kOwnGoalLine), "10 A├A /1"},
      {"<PgUp>", 0, 0, M(msg::kOwnGoalLine), "10 A├A /1"},
      {"<Down><Down><PgDn>", 10, 12, "10 A├A /1", "20 A├A /1"},
  };
  for (const Step& step : steps) {
    Session s(TaskFile(ManyTasks()));
    s.Run(kList + step.keys);
    EXPECT_EQ(s.State().work.TaskTop, step.top) << step.keys;
    EXPECT_EQ(s.State().work.TaskCurrent, step.current) << step.keys;
    EXPECT_EQ(s.Row(15), step.firstRow) << step.keys;
    EXPECT_EQ(s.Row(25), step.lastRow) << step.keys;
    // Window row 1 is screen row 15. The loop looks at the whole window, so a highlight left
    // behind on the old row would be noticed as well as a missing one.
    const int highlighted = 14 + s.State().work.TaskRow;
    for (int row = 15; row <= 25; ++row)
      EXPECT_EQ(s.Backgrounds(row, 1, 1), row == highlighted ? "2" : "7") << step.keys << row;
    EXPECT_EQ(s.Beeps(), 0) << step.keys;
  }
}

TEST(TaskList, EnterDoesNothingOnLinesThatAreNotTasks) {
  // The list reads: 0 the own goal line, 1 "Heading", 2 an empty line, 3 the task, 4 and 5 the
  // error and name lines. The key strings below press Enter on 0, 1, 2 and 4, and only after that
  // on 3.
  Session s(TaskFile("Heading\n\n1 A├A /1\n"));
  for (std::string keys :
       {"<Enter>", "<Down><Enter>", "<Down><Down><Enter>", "<Down><Down><Down><Down><Enter>"}) {
    s.Run(kList + keys);
    EXPECT_TRUE(InTaskList(s)) << keys;
    EXPECT_EQ(s.Beeps(), 0) << keys;
  }
  s.Run(kList + "<Down><Down><Down><Enter>");
  EXPECT_TRUE(s.State().taskActive);
  EXPECT_EQ(s.State().work.TaskNumber, 1);
}

TEST(TaskList, EnterOnLineZeroChoosesTheOwnGoalWhenItsTextBeginsWithADigit) {
  std::string messages = harness::TestMessageFile();
  messages.replace(messages.find("51 [M51]"), 8, "51 0 own goal");
  Session s({harness::File{"PREDMSG.ENG", messages}, harness::File{"tasks.TSK", "1 A├A /1\n"}});
  s.Run(kList + "<Enter>");
  EXPECT_EQ(s.Row(10).substr(0, 4), M(msg::kTypeGoal));
  EXPECT_EQ(s.State().work.TaskNumber, 0);
}

TEST(TaskList, HOpensHelpPageThreeAndComesBackToTheList) {
  Session s(TaskFile("1 A├A /1\n"));
  s.Run(kList + "<Down>h");
  EXPECT_EQ(s.Cells(16, 27, 11), "== Page 3 ==");
  s.Run(kList + "<Down>H<Esc>");
  EXPECT_TRUE(InTaskList(s));
  EXPECT_EQ(s.Row(16), "1 A├A /1");
  EXPECT_EQ(s.Backgrounds(16, 1, 1), "2");
  EXPECT_EQ(s.CursorY(), 16);
}

TEST(OwnGoal, ZeroOpensTheSequentEditorWhereverTheHighlightStands) {
  Session s(TaskFile("1 A├A /1\n2 B├B /1\n"));
  // The highlight is on task 2 when 0 is typed, yet the task number becomes 0 and no reference
  // length is taken from that line.
  s.Run(kList + "<Down><Down>0");
  EXPECT_EQ(s.State().work.TaskNumber, 0);
  EXPECT_FALSE(s.State().work.HasReference);
  EXPECT_EQ(s.Row(9).rfind("<Esc> <Alt>+Help  Formula:", 0), 0u) << s.Row(9);
  EXPECT_EQ(s.Cells(1, 4, 10), M(msg::kTypeGoal));
  EXPECT_EQ(s.Cells(71, 79, 10), "overwrite");
  EXPECT_EQ(s.Backgrounds(11), std::string(80, '2'));
  EXPECT_EQ(s.Backgrounds(12), std::string(80, '2'));
  for (int row = 13; row <= 25; ++row) {
    EXPECT_EQ(s.Row(row), "") << row;
    EXPECT_EQ(s.Backgrounds(row), std::string(80, '7')) << row;
  }
  EXPECT_EQ(s.CursorX(), 1);
  EXPECT_EQ(s.CursorY(), 11);
}

TEST(OwnGoal, AGoalTypedOrPastedWithTheLogicBooksSymbolsIsTheNotations) {
  Session s(TaskFile("1 A├A /1\n"));
  s.Run(kList + "0" + harness::Typed("A∧B→C,¬C⊢¬A∨¬B") + "<Enter>");
  EXPECT_TRUE(s.State().taskActive) << s.Dump();
  EXPECT_EQ(harness::Utf8(s.State().proof.Root->text), "A&B»C,¬C├¬Av¬B");
  EXPECT_NE(s.Row(25).find("A&B»C,¬C├¬Av¬B"), std::string::npos) << s.Dump();
  EXPECT_EQ(s.Beeps(), 0);
}

TEST(OwnGoal, RefusedGoalsShowTheMessageAndPutTheCursorOnTheFault) {
  struct Case {
    std::string keys, message;
    int column;
  };
  // In the editor < types a comma and > the turnstile, so the keys "A<lt><lt>B>C" make "A,,B├C",
  // refused at its second comma in column 3. "A>B>C" is refused at the second turnstile, column 4.
  // For "A>" the column is 3, one past the text, where the succedent would have to begin.
  const std::vector<Case> cases = {
      {"A", M(msg::kNotOneTurnstile) + "├", 1},   {"A>B>C", M(msg::kNotOneTurnstile) + "├", 4},
      {"A<lt><lt>B>C", M(msg::kEmptyFormula), 3}, {"<lt>A>B", M(msg::kEmptyFormula), 1},
      {"A<lt>>B", M(msg::kEmptyFormula), 3},      {"A>", M(msg::kNoSuccedent), 3},
  };
  for (const Case& c : cases) {
    Session s(TaskFile("1 A├A /1\n"));
    s.Run(kList + "0" + c.keys + "<Enter>k");
    EXPECT_EQ(s.Row(12), c.message) << c.keys;
    EXPECT_EQ(s.CursorX(), c.column) << c.keys;
    EXPECT_EQ(s.CursorY(), 11) << c.keys;
    EXPECT_FALSE(s.State().taskActive) << c.keys;
  }
  // A formula the syntax checker refuses, with the checker's own message and column.
  Session s(TaskFile("1 A├A /1\n"));
  s.Run(kList + "0A&<lt>B>C<Enter>k");
  formula::Arities arities;
  // The expected verdict comes from the checker itself, called on the text that the keys produce,
  // so this part holds only that the editor passes on the checker's message and column unchanged.
  formula::SyntaxVerdict expected = formula::CheckSequent(harness::T("A&,B├C"), 1, arities);
  ASSERT_FALSE(expected.ok);
  EXPECT_EQ(s.Row(12), harness::Utf8(editor::RefusalText(s.State().texts.messages, expected)));
  EXPECT_EQ(s.CursorX(), expected.column);
}

TEST(OwnGoal, AnAcceptedGoalBecomesTheRootAndEveryGoalStartsWithoutArities) {
  Session s(TaskFile("1 A├A /1\n"));
  s.Run(kList + "0P[x]>P[x]<Enter>");
  ASSERT_TRUE(s.State().taskActive) << s.Dump();
  ASSERT_NE(s.State().proof.Root, nullptr);
  EXPECT_EQ(harness::Utf8(s.State().proof.Root->text), "P[x]├P[x]");
  EXPECT_EQ(s.State().proof.Current, s.State().proof.Root);
  // The root is centred on the bottom row: nine characters from column 36 leave 35 columns free on
  // the left and 36 on the right.
  EXPECT_EQ(s.State().proof.Root->column, 36);
  EXPECT_EQ(s.State().proof.CurrentX, 36);
  EXPECT_EQ(s.State().proof.CurrentY, 25);
  EXPECT_EQ(s.State().proof.ViewBaseX, 36);
  EXPECT_EQ(s.State().proof.ViewBaseY, 25);
  EXPECT_EQ(s.Cells(36, 44, 25), "P[x]├P[x]");
  EXPECT_EQ(s.Foregrounds(25, 36, 44), "111111111");
  EXPECT_EQ(s.Backgrounds(25, 36, 44), "222222222");
  for (int row = ui::TreeTop; row <= ui::TreeTop + 3; ++row)
    EXPECT_EQ(s.Backgrounds(row), std::string(80, '7')) << row;
  EXPECT_EQ(s.Row(9).rfind(" Quit  Help", 0), 0u) << s.Row(9);
  EXPECT_EQ(s.State().rules.level, rules::LanguageLevel::kPredicate);
  // The letter P had one argument in the last task; a new task may use it without any.
  s.Run(kList + "0P[x]>P[x]<Enter>nj0P>P<Enter>");
  ASSERT_TRUE(s.State().taskActive) << s.Dump();
  EXPECT_EQ(harness::Utf8(s.State().proof.Root->text), "P├P");
  // P stood with one argument in the first goal and with none in the second. Had the arities been
  // carried over, "P├P" would have been refused and no task would be active.
  EXPECT_EQ(tree::TaskNodeCount(s.State().proof), 1);  // the last task's root was given back
}

TEST(TaskLine, WithoutTurnstileIsCompletedInTheEditor) {
  Session s(TaskFile("5 P&Q /2\n"));
  s.Run(kList + "<Down><Enter>");
  EXPECT_EQ(s.Cells(1, 4, 10), M(msg::kCompleteGoal));
  EXPECT_EQ(s.Row(11), "P&Q");
  EXPECT_EQ(s.CursorX(), 4);
  EXPECT_EQ(s.State().work.TaskNumber, 5);
  EXPECT_TRUE(s.State().work.HasReference);
  EXPECT_EQ(s.State().work.ReferenceLength, 2);
  // Right comes first because a cursor key keeps the text of the task line for editing; the
  // turnstile and Q are then added behind "P&Q".
  s.Run(kList + "<Down><Enter><Right>>Q<Enter>");
  ASSERT_TRUE(s.State().taskActive);
  EXPECT_EQ(harness::Utf8(s.State().proof.Root->text), "P&Q├Q");
  EXPECT_EQ(s.State().work.TaskNumber, 5);
  // A character typed first replaces the text of the task line.
  s.Run(kList + "<Down><Enter>R>R<Enter>");
  EXPECT_EQ(harness::Utf8(s.State().proof.Root->text), "R├R");
}

TEST(TaskLine, GoalLevelRuleTableAndTruthTableCheckFollowTheChosenLine) {
  struct Case {
    int downs;
    std::string goal;
    int level, rules;
    bool unprovable;
  };
  // The level follows from the whole sequent: arguments alone give 1, an equality anywhere gives
  // 2, as in the last case. "A├B" is flagged because A true and B false refutes it. "P[a]├Q[a]" is
  // not flagged although it has no proof either, since the truth table check applies to level 0
  // only.
  const std::vector<Case> cases = {
      {1, "A├B", 0, 11, true},
      {2, "A&B├BvA", 0, 11, false},
      {3, "P[a]├Q[a]", 1, 15, false},
      {4, "a=b├b=a", 2, 16, false},
      {5, "P[a],a=b├Q[b]", 2, 16, false},
  };
  for (const Case& c : cases) {
    Session s(
        TaskFile("1 A├B /1\n2 A & B ├ B v A #3/2\n3 P[a]├Q[a] /4\n4 a=b├b=a /2\n"
                 "5 P[a],a=b├Q[b] /9\n"));
    s.Run(kList + Repeat("<Down>", c.downs) + "<Enter>");
    ASSERT_TRUE(s.State().taskActive) << c.goal;
    EXPECT_EQ(harness::Utf8(s.State().proof.Root->text), c.goal);
    EXPECT_EQ(s.State().work.TaskNumber, c.downs);
    EXPECT_EQ(static_cast<int>(s.State().rules.level), c.level) << c.goal;
    EXPECT_EQ(s.State().rules.Count(), c.rules) << c.goal;
    EXPECT_EQ(s.State().work.UnprovableFlag, c.unprovable) << c.goal;
    std::string ruleArea;
    for (int row = ui::RuleTableTop; row < ui::RuleTableTop + ui::RuleTableHeight; ++row)
      ruleArea += s.Row(row) + "\n";
    // The rule names are searched for in the whole table area, so their position in it may change.
    // The quantifier rules appear from level 1 on, R= at level 2 alone.
    EXPECT_EQ(ruleArea.find("├Å") != std::string::npos, c.level >= 1) << ruleArea;
    EXPECT_EQ(ruleArea.find("R=") != std::string::npos, c.level == 2) << ruleArea;
  }
  Session s(TaskFile("2 A & B ├ B v A #3/2\n"));
  s.Run(kList + "<Down><Enter>");
  EXPECT_FALSE(s.State().work.HasBestLength);  // a recorded length in a task file is blanked out
  EXPECT_EQ(s.State().work.BestLength[2], 0);
  // Of "#3/2" only the 2 after the slash is kept, as the reference.
  EXPECT_EQ(harness::Utf8(s.State().work.ReferenceText), "2");
}

// A goal of the task file that is not a well-formed sequent is refused as a typed one would be,
// and the student stays in the list (the task file is the teacher's, the session the student's).
TEST(TaskLine, AGoalThatIsNotAWellFormedSequentIsRefusedInTheList) {
  struct Case {
    std::string goal;
    msg::Number message;
    int column;
  };
  // The column is that of the character at which the check stops: the second turnstile, the
  // closing bracket after Åx, the turnstile that follows a comma directly, and the second P, which
  // has two arguments where the first had one.
  const std::vector<Case> cases = {
      {"A├├A", msg::kNotOneTurnstile, 3},
      {"(Åx)P[x]├P[y]", msg::kSymbolMisplaced, 4},
      {"A,├A", msg::kEmptyFormula, 3},
      {"P[x]├P[x,y]", msg::kOtherArity, 6},
  };
  for (const Case& c : cases) {
    Session s(TaskFile("1 " + c.goal + " /1\n2 A├A /1\n"));
    s.Run(kList + "<Down><Enter>");
    ASSERT_FALSE(s.Ended()) << c.goal;
    // Only the beginning of the row is compared, because some messages go on with the symbol they
    // are about.
    EXPECT_EQ(s.Row(10).rfind(M(c.message), 0), 0u) << c.goal << "\n" << s.Dump();
    EXPECT_EQ(s.Row(11), c.goal);
    EXPECT_EQ(s.CursorX(), c.column) << c.goal;
    EXPECT_EQ(s.CursorY(), 11);
    EXPECT_EQ(s.Beeps(), 1);
    // After a key: the list as it was, and the next task can be chosen.
    s.Run(kList + "<Down><Enter>x");
    EXPECT_TRUE(InTaskList(s)) << s.Dump();
    EXPECT_EQ(s.Row(10), "");
    EXPECT_EQ(s.Row(11), "");
    EXPECT_EQ(s.State().work.TaskCurrent, 1);
    s.Run(kList + "<Down><Enter>x<Down><Enter>A");
    ASSERT_TRUE(s.State().taskActive) << c.goal;
    EXPECT_TRUE(s.State().proof.Root->proved);
    // The arities of a refused goal are not kept for the next one.
    EXPECT_EQ(s.State().proof.arities.arity['P' - 'A'], -1);
  }
}

// A line longer than the 79 characters a task line holds loses its end: what is left of the
// goal would be another task, proved and recorded in place of the teacher's.
TEST(TaskLine, AGoalCutAtTheEndOfALongLineIsRefused) {
  // The 37 pairs "S," take 74 characters, so with "1 " before them the cut after character 79
  // falls behind "Q├Q". What remains is a well-formed axiom, which a check of its syntax alone
  // would let through.
  std::string antecedent;
  for (int i = 0; i < 37; ++i) antecedent += "S,";
  const std::string cut = "1 " + antecedent + "Q├Q&R /1";  // 84 characters
  // The length is counted in characters, not in UTF-8 bytes, in which ├ takes three.
  ASSERT_EQ(harness::Cp(cut).size(), 84u);
  Session s(TaskFile(cut + "\n2 A├A /1\n"));
  s.Run(kList + "<Down><Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kTaskLineCut));
  EXPECT_EQ(s.Row(11), "");
  s.Run(kList + "<Down><Enter>xA");
  // Had the shortened goal been opened, the A would have proved it as an axiom. The list still
  // being there shows that no task was begun.
  EXPECT_TRUE(InTaskList(s));
  EXPECT_EQ(s.Beeps(), 1);
  // Read back from the results file, the line is still refused; and nothing was recorded.
  s.Run("x<Esc>ann<Enter><Down><Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kTaskLineCut));
  EXPECT_EQ(harness::Utf8(s.State().work.TaskList[1]), "1 " + antecedent + "Q├Q");
  // A long line whose goal ends before the cut is a task like any other.
  Session fits(TaskFile("1 A├A /1    " + std::string(70, '.') + "\n"));
  // This line has 82 characters and is cut as well, but only dots are lost: goal and reference
  // length end at the eighth character.
  fits.Run(kList + "<Down><Enter>");
  EXPECT_TRUE(fits.State().taskActive);
}

TEST(TaskLoop, LeavingGoalEntryAsksWhetherToGoOn) {
  Session s(TaskFile("1 A├A /1\n"));
  s.Run(kList + "<Esc>");
  EXPECT_EQ(s.Row(10), M(msg::kAnotherTask));
  EXPECT_EQ(s.Foregrounds(10, 1, 1), "9");
  EXPECT_EQ(s.Backgrounds(10, 1, 79), std::string(79, '0'));
  // Keys that are neither a yes nor a no are passed over without a beep, and the question stays.
  s.Run(kList + "<Esc>x<Up>");
  EXPECT_EQ(s.Row(10), M(msg::kAnotherTask));
  EXPECT_EQ(s.Beeps(), 0);
  s.Run(kList + "<Esc>j");
  EXPECT_TRUE(InTaskList(s));
  EXPECT_EQ(s.Row(10), "");
  EXPECT_EQ(tree::TaskNodeCount(s.State().proof), 1);
  // The half-typed goal A is dropped by Esc. Y means yes just as j does, and the list that comes
  // back works as before.
  s.Run(kList + "0A<Esc>Y<Down><Enter>");
  EXPECT_TRUE(s.State().taskActive);
  EXPECT_EQ(harness::Utf8(s.State().proof.Root->text), "A├A");
  // Both letters mean no, and the program then ends normally with exit code 0.
  for (std::string no : {"n", "E"}) {
    s.Run(kList + "0<Esc>" + no);
    EXPECT_TRUE(s.Ended()) << no;
    EXPECT_EQ(s.ExitCode(), 0) << no;
  }
}

TEST(TaskLoop, ANewTaskReopensTheListWhereTheStudentLeftIt) {
  Session s(TaskFile(ManyTasks()));
  s.Run(kList + Repeat("<Down>", 14) + "<Enter>nj");
  EXPECT_TRUE(InTaskList(s));
  EXPECT_EQ(s.State().work.TaskCurrent, 14);
  EXPECT_EQ(s.State().work.TaskTop, 4);
  EXPECT_EQ(s.Row(25), "14 A├A /1");
  EXPECT_EQ(s.Backgrounds(25, 1, 1), "2");
  EXPECT_EQ(s.Row(15), "4 A├A /1");
}

}  // namespace
