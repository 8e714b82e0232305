#include "menu/apply.hpp"

#include <string>
#include <vector>

#include "base/message_numbers.hpp"
#include "editor/editor.hpp"
#include "menu/fixture.hpp"
#include "menu/parameters.hpp"
#include "rules/step_check.hpp"
#include "ui/regions.hpp"

namespace {

using rulestest::RuleStepTest;

class ApplyTest : public RuleStepTest {
 protected:
  // The tree is as it was before the step: the root is still an open leaf.
  void ExpectUnchanged(const tree::ProofNode* root) const {
    EXPECT_EQ(root->premiseCount, 0);
    EXPECT_EQ(root->ruleName.Str(), "**");
    EXPECT_EQ(root->premises[1], nullptr);
    EXPECT_EQ(tree::TaskNodeCount(proof), 1);
  }
};

struct PremiseCase {
  std::string sequent;
  int level;
  int kind;
  std::string keys;
  std::vector<std::string> premises;
};

TEST_F(ApplyTest, EachRuleBuildsItsPremises) {
  const std::vector<PremiseCase> cases = {
      {"├P&Q", 0, 1, "", {"├P", "├Q"}},
      {"P├(P&Q)", 0, 1, "", {"P├P", "P├Q"}},
      {"A├PvQ", 0, 3, "", {"A├P"}},
      {"A├PvQ", 0, 4, "", {"A├Q"}},
      {"R,P&Q├S", 0, 2, "", {"R,P,Q├S"}},
      {"P&Q├S", 0, 2, "", {"P,Q├S"}},  // empty Γ: no leading comma
      {"R,(P»Q)&S├T", 0, 2, "", {"R,P»Q,S├T"}},
      {"PvQ├R", 0, 5, "", {"P├R", "Q├R"}},
      {"S,P&QvR├T", 0, 5, "", {"S,P&Q├T", "S,R├T"}},
      {"├P»(Q»R)", 0, 6, "", {"P├Q»R"}},  // the parentheses of B are stripped
      {"S├P»Q", 0, 6, "", {"S,P├Q"}},
      {"├P&Q", 0, 9, "", {"├¬¬(P&Q)"}},
      {"├P", 0, 9, "", {"├¬¬P"}},
      {"├¬P", 0, 9, "", {"├¬¬¬P"}},
      {"S├Q", 0, 7, "P<Enter>", {"S├P", "S├P»Q"}},
      {"S├Q", 0, 7, "P<F4>R<Enter>", {"S├P»R", "S├(P»R)»Q"}},
      {"S├Q»R", 0, 7, "PvR<Enter>", {"S├PvR", "S├PvR»(Q»R)"}},
      {"R├¬S", 0, 8, "PvQ<Enter>", {"R,S├PvQ", "R,S├¬(PvQ)"}},
      {"├¬(S&R)", 0, 8, "P<Enter>", {"S&R├P", "S&R├¬P"}},
      {"P,Q├R", 0, 15, "", {"P├R"}},
      {"P├R", 0, 15, "", {"├R"}},
      {"P,Q├R", 0, 16, "", {"Q,P├R"}},  // two formulas: the first moves, nothing is asked
      {"P,Q,R├S", 0, 16, "<Right><Enter>", {"P,R,Q├S"}},
      {"P,Q,R├S", 0, 16, "<Enter>", {"Q,R,P├S"}},
      {"P[x,y],Q,R├S", 1, 16, "<Right><Enter>", {"P[x,y],R,Q├S"}},
      {"R├ÅxP[x]", 1, 10, "", {"R├P[x]"}},
      {"ÅxP[x]├Q", 1, 11, "y", {"P[y]├Q"}},
      {"S,ÅxÅyR[x,y]├Q", 1, 11, "z", {"S,ÅyR[z,y]├Q"}},
      {"Åx(P[x]&ÉyQ[y])├R", 1, 11, "y", {"P[y]&ÉyQ[y]├R"}},  // y is put only where x was
      {"Åx(P[x]&ÅxQ[x])├R", 1, 11, "y", {"P[y]&ÅxQ[x]├R"}},  // the bound x stays
      {"├ÉxP[x,z]", 1, 12, "y", {"├P[y,z]"}},
      {"├ÉxP[x]", 1, 12, "x", {"├P[x]"}},
      {"ÉxP[x]├Q", 1, 13, "", {"P[x]├Q"}},  // the eigenvariable stays
  };
  for (const PremiseCase& c : cases) {
    SCOPED_TRACE(c.sequent + " kind " + std::to_string(c.kind) + " keys " + c.keys);
    proof = {};
    tree::ProofNode* root = Start(c.sequent, c.level);
    ASSERT_TRUE(Step(c.kind, c.keys));
    EXPECT_EQ(Premises(root), c.premises);
    EXPECT_EQ(root->ruleName, rules::Definition(Kind(c.kind)).name);
    EXPECT_FALSE(KeysLeft());
    EXPECT_EQ(Beeps(), 0);
    // A step the program made is one a linked proof file may hold.
    base::Text<80> premises[2];
    for (int i = 1; i <= root->premiseCount; ++i) premises[i - 1] = root->premises[i]->text;
    EXPECT_TRUE(rules::IsRuleStep(root->text, root->ruleName, premises, root->premiseCount,
                                  state.rules.level, proof.arities));
  }
}

TEST_F(ApplyTest, PremisesAreOpenLeavesHungUnderTheCurrentNode) {
  tree::ProofNode* root = Start("A,B├A&B", 0);
  Apply(root, "S+", {"A,B├A&B"});  // work one level up
  tree::ProofNode* node = root->premises[1];
  proof.Current = node;
  ASSERT_TRUE(Step(1));
  ASSERT_EQ(node->premiseCount, 2);
  for (int i = 1; i <= 2; ++i) {
    const tree::ProofNode* p = node->premises[i];
    EXPECT_EQ(p->parent, node);
    EXPECT_EQ(p->path.Str(), "1" + std::to_string(i));
    EXPECT_EQ(p->ruleName.Str(), "**");
    EXPECT_FALSE(p->proved);
    EXPECT_EQ(p->premiseCount, 0);
    EXPECT_EQ(p->premises[1], nullptr);
    EXPECT_EQ(p->shortestLength, 0);
  }
  EXPECT_EQ(node->ruleName.Str(), harness::Cp("├&"));
  EXPECT_FALSE(root->proved);
}

TEST_F(ApplyTest, TheProofStatusIsRecomputedFromTheRoot) {
  tree::ProofNode* root = Start("P├P", 0);
  ASSERT_FALSE(work.UnprovableFlag);
  ASSERT_TRUE(Step(15));  // weakening leaves ├P, which is not valid
  EXPECT_TRUE(work.UnprovableFlag);
  EXPECT_FALSE(root->proved);
}

TEST_F(ApplyTest, APremiseLongerThanALineIsRefused) {
  const std::string nots77 = [] {
    std::string s;
    for (int i = 0; i < 77; ++i) s += "¬";
    return s;
  }();
  // ¬- adds two characters: a sequent of 78 gives a premise of 80, one of 79 a premise of 81.
  tree::ProofNode* root = Start("├" + nots77.substr(0, 76 * 2) + "P", 0);
  ASSERT_TRUE(Step(9));
  EXPECT_EQ(root->premises[1]->text.Length(), 80);

  proof = {};
  root = Start("├" + nots77 + "P", 0);
  EXPECT_FALSE(Step(9, "x"));
  EXPECT_EQ(Row(10), Msg(msg::kPremiseTooLong));
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(KeysLeft());
  ExpectUnchanged(root);
}

TEST_F(ApplyTest, NoPremisesAboveTheDeepestLevel) {
  tree::ProofNode* node = Start("├P", 0);
  for (int d = 1; d <= tree::kMaxDepth; ++d) {
    Apply(node, "S+", {"├P"});
    node = node->premises[1];
  }
  proof.Current = node;
  const int nodes = tree::TaskNodeCount(proof);
  EXPECT_FALSE(Step(9, "x"));
  EXPECT_EQ(Row(10), Msg(msg::kTreeTooDeep));
  EXPECT_EQ(node->premiseCount, 0);
  EXPECT_EQ(node->ruleName.Str(), "**");
  EXPECT_EQ(tree::TaskNodeCount(proof), nodes);
}

TEST_F(ApplyTest, TheExchangeDialoguePointsAtTheFormulaToMove) {
  struct Move {
    std::string keys;
    int offset;  // of the cursor from the sequent's first column while the next key is read
  };
  const std::vector<Move> moves = {
      {"", 0},
      {"<Right>", 2},
      {"<Right><Right>", 4},
      {"<Right><Right><Right>", 4},  // the last formula can never be chosen
      {"<Right><Left>", 0},
      {"<Left>", 0},
      {"<Right><Right><Left>", 2},
      {"x<Up><Right>", 2},  // other keys are ignored
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.keys);
    proof = {};
    tree::ProofNode* root = Start("P,Q,R,S├T", 0);
    EXPECT_THROW(Step(16, m.keys), console::ScriptEnded);
    EXPECT_EQ(Row(10), Msg(msg::kMoveFormulaPrompt, " <ENTER>"));
    EXPECT_EQ(CursorX(), proof.CurrentX + m.offset);
    EXPECT_EQ(CursorY(), 25);
    EXPECT_FALSE(application.ruleAreaChanged);
    ExpectUnchanged(root);
  }
  proof = {};
  Start("P[x,y],Q,R├S", 1);
  EXPECT_THROW(Step(16, "<Right>"), console::ScriptEnded);
  EXPECT_EQ(CursorX(), proof.CurrentX + 7);  // the commas inside the brackets are passed over

  proof = {};
  tree::ProofNode* root = Start("P,Q,R,S├T", 0);
  EXPECT_FALSE(Step(16, "<Right><Esc>"));
  ExpectUnchanged(root);
}

TEST_F(ApplyTest, AFormulaIsTypedBelowTheChosenRulesBlock) {
  Start("S├Q", 0);
  const std::string rulesRow2 = Row(2);
  // The editor waits for the first key of formula A.
  EXPECT_THROW(Step(7, ""), console::ScriptEnded);
  EXPECT_TRUE(application.ruleAreaChanged);
  EXPECT_EQ(Row(2), rulesRow2);  // the first block stays; the second is pushed out
  EXPECT_EQ(Row(5), harness::Utf8(editor::KeyHelpLine(editor::FormulaMode, true)));
  EXPECT_EQ(Row(6), std::string(70, ' ') + "overwrite");
  EXPECT_EQ(Row(7), "");
  EXPECT_EQ(Row(8), "A=S├Q");
  EXPECT_EQ(Row(10), Msg(msg::kRuleAreaTaken));
  EXPECT_EQ(CursorX(), 3 + 3);
  EXPECT_EQ(CursorY(), 8);

  // ├¬ asks for B on the row below.
  proof = {};
  Start("R├¬S", 0);
  EXPECT_THROW(Step(8, ""), console::ScriptEnded);
  EXPECT_EQ(Row(9), "B=R├¬S");
  EXPECT_EQ(Row(8), "");
}

TEST_F(ApplyTest, TheTermIsAskedWithTheSecondBlockMovedUp) {
  Start("ÅxP[x]├Q", 1);
  EXPECT_THROW(Step(11, ""), console::ScriptEnded);
  EXPECT_TRUE(application.ruleAreaChanged);
  EXPECT_EQ(Row(2), "Γ├¬¬A   Γ├A   Γ,At├B   Γ├At    Γ,A├B    Γ├A   Γ,⌂,A├C");
  EXPECT_EQ(Row(4), " Γ├A   Γ├ÅxA  Γ,ÅxA├B  Γ├ÉxA  Γ,ÉxA├B  Γ,B├A  Γ,A,⌂├C");
  for (int y = 5; y <= 7; ++y) EXPECT_EQ(Row(y), "") << y;
  EXPECT_EQ(Row(8), "t=");
  EXPECT_EQ(Row(10), Msg(msg::kRuleAreaTaken));

  // Keys that are no term letter are passed over without a sound; the letter is echoed.
  proof = {};
  tree::ProofNode* root = Start("ÅxP[x]├Q", 1);
  ASSERT_TRUE(Step(11, "1Vv <F1>y"));
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(Row(8), "t=y");
  EXPECT_EQ(Row(10), "");  // the message row is cleared when the dialogue ends
  EXPECT_EQ(Premises(root), std::vector<std::string>{"P[y]├Q"});
  EXPECT_EQ(application.parameters.term, 'y');

  // The next step without a dialogue clears the flag.
  proof.Current = root->premises[1];
  ASSERT_TRUE(Step(15));
  EXPECT_FALSE(application.ruleAreaChanged);
}

TEST_F(ApplyTest, EscInTheDialogueChangesNothing) {
  struct Case {
    std::string sequent;
    int level;
    int kind;
    std::string keys;
  };
  const std::vector<Case> cases = {
      {"S├Q", 0, 7, "<Esc>"},       {"S├Q", 0, 7, "P<Esc>"},         {"R├¬S", 0, 8, "<Esc>"},
      {"ÅxP[x]├Q", 1, 11, "<Esc>"}, {"├ÉxP[x]", 1, 12, "<F1><Esc>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequent + " " + c.keys);
    proof = {};
    tree::ProofNode* root = Start(c.sequent, c.level);
    EXPECT_FALSE(Step(c.kind, c.keys));
    EXPECT_FALSE(KeysLeft());
    EXPECT_TRUE(application.ruleAreaChanged);
    ExpectUnchanged(root);
  }
  // After Esc in a formula editor the message row is cleared.
  EXPECT_EQ(Row(10), Msg(msg::kRuleAreaTaken));  // not after Esc at "t="
  proof = {};
  Start("S├Q", 0);
  EXPECT_FALSE(Step(7, "<Esc>"));
  EXPECT_EQ(Row(10), "");
}

TEST_F(ApplyTest, ATermThatAQuantifierWouldCaptureIsRefused) {
  struct Case {
    std::string sequent;
    int kind;
    int position;  // of the variable's occurrence in the sequent
  };
  const std::vector<Case> cases = {
      {"ÅxÉyR[x,y]├Q", 11, 7},  {"S,ÅxÉyR[x,y]├Q", 11, 9},      {"├ÉxÅyP[x,y]", 12, 8},
      {"├(ÉxÅyP[x,y])", 12, 9}, {"├Éx(Q[x]&ÅyP[x,y])", 12, 14},  // the first occurrence is free of
                                                                 // y; the second is not
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequent);
    proof = {};
    tree::ProofNode* root = Start(c.sequent, 1);
    // The refusal waits for a key with the cursor on the occurrence.
    EXPECT_THROW(Step(c.kind, "y"), console::ScriptEnded);
    EXPECT_EQ(Row(10), "y " + Msg(msg::kTermCaptured));
    EXPECT_EQ(CursorX(), proof.CurrentX + c.position - 1);
    EXPECT_EQ(CursorY(), 25);
    EXPECT_EQ(Beeps(), 1);
    ExpectUnchanged(root);
  }
  proof = {};
  tree::ProofNode* root = Start("ÅxÉyR[x,y]├Q", 1);
  EXPECT_FALSE(Step(11, "yx"));
  ExpectUnchanged(root);
}

TEST_F(ApplyTest, ModusPonensRefusesAFormulaThatMakesAVariableFreeAndQuantified) {
  tree::ProofNode* root = Start("├P[x]", 1);
  EXPECT_THROW(Step(7, "<F5>xP[x]<Enter>"), console::ScriptEnded);
  EXPECT_EQ(Row(9), "A»B=ÅxP[x]»(P[x])");
  EXPECT_EQ(CellAt(1, 9).fg, ui::kLightBlue);
  EXPECT_EQ(CellAt(1, 9).bg, ui::kBlack);
  EXPECT_EQ(CellAt(5, 9).fg, ui::kBlue);
  EXPECT_EQ(CellAt(5, 9).bg, ui::kLightGrey);
  EXPECT_EQ(Row(10), "x " + Msg(msg::kFreeAndQuantified, " A»B"));
  EXPECT_EQ(Beeps(), 1);
  ExpectUnchanged(root);

  // A formula whose variables stay apart is taken.
  proof = {};
  root = Start("├P[x]", 1);
  ASSERT_TRUE(Step(7, "<F5>yP[y]<Enter>"));
  EXPECT_EQ(Premises(root), (std::vector<std::string>{"├ÅyP[y]", "├ÅyP[y]»P[x]"}));
}

}  // namespace
