#include "menu/menu.hpp"

#include <array>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "menu/fixture.hpp"
#include "ui/regions.hpp"

namespace {

using rulestest::RuleStepTest;

class MenuTest : public RuleStepTest {
 protected:
  using Backgrounds = std::array<std::array<int, 80>, 7>;
  static Backgrounds RuleAreaBackgrounds() {
    Backgrounds b{};
    for (int y = 2; y <= 8; ++y)
      for (int x = 1; x <= 80; ++x) b[y - 2][x - 1] = CellAt(x, y).bg;
    return b;
  }
  // The rule area as it looks with exactly the one rule highlighted.
  Backgrounds WithOnlyHighlighted(int position) {
    const Backgrounds seen = RuleAreaBackgrounds();
    menu::BuildRuleTable(state.rules, state.rules.level);
    menu::DrawRule(state.rules, position, ui::kGreen);
    Backgrounds expected = RuleAreaBackgrounds();
    for (int y = 2; y <= 8; ++y)  // put the screen back as it was
      for (int x = 1; x <= 80; ++x)
        console::TheScreen().cells[y - 1][x - 1].bg = seen[y - 2][x - 1];
    return expected;
  }
};

TEST_F(MenuTest, TheMenuOpensOnTheFirstRuleWithItsKeyLineAndInstruction) {
  Start("P├P&Q");
  Keys("<Esc>");
  EXPECT_FALSE(menu::ChooseRule(step));
  EXPECT_EQ(application.selected, 1);
  EXPECT_EQ(CursorX(), 80);
  EXPECT_EQ(CursorY(), 10);
  EXPECT_EQ(RuleAreaBackgrounds(), WithOnlyHighlighted(1));
  EXPECT_EQ(Row(9), " <Esc>  Help  F10(Teacher)   →  ←  ↑  ↓  <Enter>");
  EXPECT_EQ(CellAt(1, 9).fg, ui::kYellow);
  EXPECT_EQ(CellAt(80, 9).bg, ui::kBrown);
  EXPECT_EQ(Row(10), Msg(msg::kChooseRule));
  EXPECT_EQ(CellAt(1, 10).fg, ui::kLightBlue);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(MenuTest, ArrowsMoveTheHighlightAroundTheTable) {
  struct Move {
    int level;
    std::string keys;
    int selected;
  };
  const std::vector<Move> moves = {
      {2, "<Left>", 16},        // from the first rule to the last
      {2, "<Left><Right>", 1},  // and from the last to the first
      {2, "<Right><Right>", 3},
      {2, "<Up>", 1},  // Up in the first row does nothing
      {2, "<Down>", 9},
      {2, "<Down><Down>", 9},  // Down in the second row does nothing
      {2, "<Right><Down><Right><Up>", 3},
      {2, "<Left><Down>", 16},
      {0, "<Left><Left><Left><Left>", 8},
      {0, "<Left><Left><Left><Left><Down>", 11},  // 8 + 8 lies beyond the 11 rules
      {0, "<Left><Up>", 3},
      {2, "<Right><Right><Down><F10>", 1},  // the teacher's key always goes back to rule 1
      {2, "x7<F1><Home><PgDn>", 1},         // other keys do nothing
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.keys);
    proof = {};
    Start("P├P&Q", m.level);
    Keys(m.keys + "<Esc>");
    EXPECT_FALSE(menu::ChooseRule(step));
    EXPECT_EQ(application.selected, m.selected);
    EXPECT_EQ(RuleAreaBackgrounds(), WithOnlyHighlighted(m.selected));
    EXPECT_EQ(Row(10), Msg(msg::kChooseRule));
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(MenuTest, TheTeachersKeyMarksTheTaskAsHelpedWhenAsked) {
  Start("P├P&Q", 0);
  Keys("<Right><F10><Esc>");
  step.teacher = [this](reasoning::ProverMode mode) { app::AskTeacher(state, mode); };
  ASSERT_FALSE(work.TeacherHelpUsed);
  menu::ChooseRule(step);
  EXPECT_TRUE(work.TeacherHelpUsed);
  EXPECT_EQ(application.selected, 1);
  // On a predicate task the prover answers too.
  work = {};
  Start("P[x]├P[x]&P[x]");
  Keys("<F10>");
  EXPECT_THROW(menu::ChooseRule(step), console::ScriptEnded);
  EXPECT_EQ(Row(10), Msg(msg::kApplyRule, " ├&"));
  EXPECT_TRUE(work.TeacherHelpUsed);
}

TEST_F(MenuTest, EnterTakesARuleThatFitsAndStaysInTheMenuAfterARefusal) {
  Start("R├A&B", 0);
  // ├» does not fit: refused with the connective, a key is awaited; then ├& is taken.
  Keys("<Right><Right><Right><Right><Right><Enter>");
  EXPECT_THROW(menu::ChooseRule(step), console::ScriptEnded);
  EXPECT_EQ(Row(10), Msg(msg::kSuccedentMismatch, " »"));
  EXPECT_EQ(Beeps(), 1);

  Keys("<Right><Right><Right><Right><Right><Enter>x<Left><Left><Left><Left><Left><Enter>");
  EXPECT_TRUE(menu::ChooseRule(step));
  EXPECT_EQ(application.selected, 1);
  EXPECT_FALSE(KeysLeft());
  EXPECT_TRUE(tree::CountNodes(proof, proof.Root) == 1);  // choosing never changes the tree
}

TEST_F(MenuTest, HelpShowsPageSix) {
  for (int i = 1; i <= 20; ++i)
    state.texts.help.lines[static_cast<size_t>(i)] = base::Text<65>("page " + std::to_string(i));
  Start("├P»P");
  Keys("h");
  EXPECT_THROW(menu::ChooseRule(step), console::ScriptEnded);
  EXPECT_EQ(Row(11), std::string(15, ' ') + "page 6");

  Keys("H<Esc><Right><Right><Right><Right><Right><Enter>");
  EXPECT_TRUE(menu::ChooseRule(step));
  EXPECT_EQ(application.selected, 6);
  EXPECT_EQ(Row(11), "");  // the help page is gone
}

struct FitCase {
  std::string sequent;
  int level;
  int kind;
  msg::Number message;  // kNone when the rule fits
  std::string after;
};

TEST_F(MenuTest, TheChosenRuleMustFitTheSequent) {
  const std::vector<FitCase> cases = {
      {"R├A&B", 0, 6, msg::kSuccedentMismatch, " »"},
      {"R├A&B", 0, 1, msg::kNone, ""},
      {"P├(P&Q)", 0, 1, msg::kNone, ""},  // enclosing parentheses do not hide the connective
      {"R├A", 0, 8, msg::kSuccedentMismatch, " ¬"},
      {"R├¬A", 0, 8, msg::kNone, ""},
      {"├PvQ", 0, 3, msg::kNone, ""},
      {"├PvQ", 0, 4, msg::kNone, ""},
      {"├P&Q", 0, 4, msg::kSuccedentMismatch, " v"},
      {"P»Q├R", 0, 2, msg::kAntecedentMismatch, " &"},
      {"(P&Q)├R", 0, 2, msg::kNone, ""},
      {"S,PvQ├R", 0, 5, msg::kNone, ""},
      {"PvQ,S├R", 0, 5, msg::kAntecedentMismatch, " v"},  // the last antecedent formula counts
      {"├P", 0, 2, msg::kAntecedentEmpty, ""},
      {"├P", 0, 15, msg::kAntecedentEmpty, ""},
      {"P├Q", 0, 15, msg::kNone, ""},
      {"A├B", 0, 16, msg::kTooFewForExchange, ""},
      {"├A", 0, 16, msg::kTooFewForExchange, ""},
      {"P[x,y]├C", 1, 16, msg::kTooFewForExchange,
       ""},  // one formula: the comma is inside its brackets
      {"A,B├C", 0, 16, msg::kNone, ""},
      {"R├A&B", 0, 7, msg::kNone, ""},  // »- and ¬- need no connective
      {"R├A&B", 0, 9, msg::kNone, ""},
      {"├ÅxP[x]", 1, 10, msg::kNone, ""},
      {"├ÉxP[x]", 1, 10, msg::kSuccedentMismatch, " Å"},
      {"├ÉxP[x]", 1, 12, msg::kNone, ""},
      {"ÅxP[x]├Q", 1, 11, msg::kNone, ""},
      {"ÉxP[x]├Q", 1, 11, msg::kAntecedentMismatch, " Å"},
      {"├Q", 1, 11, msg::kAntecedentEmpty, ""},
      {"ÉxP[x]├Q", 1, 13, msg::kNone, ""},
      {"ÅxQ[x]├ÅxP[x]", 1, 10, msg::kNone, ""},  // x is only bound in the sequent
      {"├Åx(P[x]&Q[y])", 1, 10, msg::kNone, ""},
      {"├x=y", 2, 14, msg::kNone, ""},  // R= has no test
      {"P├Q", 2, 14, msg::kNone, ""},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.sequent + " kind " + std::to_string(c.kind));
    proof = {};
    Start(c.sequent, c.level);
    Select(c.kind);
    Keys(c.message != msg::kNone ? "x" : "");
    bool ok = true;
    CheckFits(ok);
    EXPECT_EQ(ok, c.message == msg::kNone);
    EXPECT_EQ(Beeps(), c.message != msg::kNone ? 1 : 0);
    EXPECT_FALSE(KeysLeft());
    if (c.message != msg::kNone) {
      EXPECT_EQ(Row(10), Msg(c.message, c.after));
    }
  }
}

TEST_F(MenuTest, AnEigenvariableThatOccursFreeIsShownWhereItOccurs) {
  struct Case {
    std::string sequent;
    int kind;
    int position;  // of the free occurrence in the sequent
  };
  const std::vector<Case> cases = {
      {"P[x]├ÅxP[x]", 10, 3},
      {"ÉxP[x]├Q[x]", 13, 10},
      {"ÅxP[x],Q[x]├ÅxP[x]", 10, 10},  // the comma ends the scope of the first Åx
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequent);
    proof = {};
    Start(c.sequent, 1);
    Select(c.kind);
    Keys("");
    bool ok = true;
    // The refusal waits for a key with the cursor on the occurrence.
    EXPECT_THROW(CheckFits(ok), console::ScriptEnded);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Row(10), "x " + Msg(msg::kVariableFree));
    EXPECT_EQ(CursorX(), proof.CurrentX + c.position - 1);
    EXPECT_EQ(CursorY(), 25);
    EXPECT_EQ(Beeps(), 1);
  }
}

TEST_F(MenuTest, TheQuantifierRulesTakeTheVariableAndTheScope) {
  Start("R,ÅxÉyR[x,y]├Q", 1);
  Select(11);
  bool ok = true;
  CheckFits(ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(application.fit.variable, 'x');
  EXPECT_EQ(harness::Utf8(application.fit.scope), "ÉyR[x,y]");
  EXPECT_EQ(application.fit.scopeStart.index, 5);
  // B is the succedent: the premise with the term x keeps it.
  rules::RuleParameters term;
  term.term = 'x';
  EXPECT_EQ(harness::Utf8(rules::PremisesOf(Kind(11), proof.Current->text, term).texts[0]),
            "R,ÉyR[x,y]├Q");

  proof = {};
  Start("├(ÉzP[z])", 1);
  Select(12);
  CheckFits(ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(application.fit.variable, 'z');
  EXPECT_EQ(harness::Utf8(application.fit.scope), "P[z]");
  EXPECT_EQ(application.fit.scopeStart.index, 5);
}

}  // namespace
