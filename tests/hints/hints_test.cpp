// The prover's answers on the message row, mode by mode, and the lengths a request keeps in the
// node it was asked about.
#include "hints/hints.hpp"

#include <string>

#include "base/message_numbers.hpp"
#include "menu/fixture.hpp"
#include "ui/messages.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace {

using reasoning::ProverAnswer;
using reasoning::ProverMode;
using reasoning::ProverOutcome;
using M = reasoning::ProverMode;
using rulestest::RuleStepTest;

class HintsTest : public RuleStepTest {
 protected:
  static ProverAnswer Answer(ProverOutcome outcome, const std::string& hint,
                             const std::string& formula = "") {
    ProverAnswer a;
    a.outcome = outcome;
    a.hintRule = base::Text<2>(harness::T(hint));
    a.parameterFormula = base::Text<80>(harness::T(formula));
    return a;
  }
  static ProverAnswer FirstOrder(ProverOutcome outcome, const std::string& hint,
                                 const std::string& formula = "", char term = ' ', char termA = ' ',
                                 char termB = ' ') {
    ProverAnswer a = Answer(outcome, hint, formula);
    a.firstOrder = true;
    a.term = static_cast<base::Byte>(term);
    a.termA = static_cast<base::Byte>(termA);
    a.termB = static_cast<base::Byte>(termB);
    return a;
  }
  static ProverAnswer Refuted() {
    ProverAnswer a = FirstOrder(ProverOutcome::NoProof, "**");
    a.refuted = true;
    return a;
  }
};

TEST_F(HintsTest, EachModeShowsItsAnswerOnTheMessageRow) {
  constexpr ProverOutcome kFound = ProverOutcome::ProofFound;
  constexpr ProverOutcome kEarly = ProverOutcome::AnsweredEarly;
  struct Case {
    ProverAnswer answer;
    ProverMode mode;
    std::string shown;
  };
  const Case cases[] = {
      {Answer(kFound, "├&"), M::kHint, Msg(msg::kApplyRule, " ├&")},
      {Answer(kEarly, "S~"), M::kHint, Msg(msg::kApplyRule, " S~")},
      {Answer(kFound, "A="), M::kHint, Msg(msg::kApplyRule, " A=")},
      // A closure is named by the rule its proof begins with.
      {Answer(kFound, "S3", "A"), M::kHint, Msg(msg::kApplyRule, " ¬-")},
      {Answer(kFound, "S2", "A"), M::kLongerProof,
       Msg(msg::kShortestBeginsWith, " ├¬") + Msg(msg::kFormulaForNotRight, " A")},
      {Answer(kFound, "»-", "C"), M::kLongerProof,
       Msg(msg::kShortestBeginsWith, " »-") + Msg(msg::kFormulaForModusPonens, " C")},
      {Answer(kFound, "├&", "C"), M::kLongerProof, Msg(msg::kShortestBeginsWith, " ├&")},
      {Answer(kEarly, "»-", "C"), M::kModusPonensFormula, Msg(msg::kFormulaForModusPonens, " C")},
      {Answer(kEarly, "├¬", "B"), M::kNegationFormula, Msg(msg::kFormulaForNotRight, " B")},
      {Answer(kFound, "S2", "A"), M::kNegationFormula, Msg(msg::kFormulaForNotRight, " A")},
      // The proof found begins with another rule than the one whose formula is typed: no
      // formula goes with it, and that rule is named.
      {Answer(kFound, "¬-", "B"), M::kNegationFormula, Msg(msg::kApplyRule, " ¬-")},
      {Answer(kFound, "S2", "A"), M::kModusPonensFormula, Msg(msg::kApplyRule, " ├¬")},
      {Answer(kFound, "S3", "A"), M::kNegationFormula, Msg(msg::kApplyRule, " ¬-")},
      {Answer(kFound, "**"), M::kHint, Msg(msg::kNoRuleFound)},
      {Answer(ProverOutcome::NoProof, "**"), M::kModusPonensFormula, Msg(msg::kNoRuleFound)},
      {Answer(kFound, "Ax"), M::kNegationFormula, Msg(msg::kIsAnAxiom)},
      {Answer(kFound, "Ax"), M::kOtherFormula, Msg(msg::kIsAnAxiom)},
      {Answer(kFound, "├&"), M::kOtherFormula, ""},  // the formula of another rule: nothing to say
      {Answer(kFound, "├&"), M::kLength, ""},        // a length is never shown
      {Answer(ProverOutcome::GaveUp, "**"), M::kHint, Msg(msg::kProverGaveUp)},
      {Answer(ProverOutcome::Stopped, "**"), M::kNegationFormula, Msg(msg::kProverGaveUp)},
      {Answer(ProverOutcome::NotPropositional, "**"), M::kHint, Msg(msg::kProverCannotAnswer)},
      // First-order answers: the term or the formula and terms as they are typed.
      {FirstOrder(kFound, "Å├", "", 'y'), M::kForAllTerm, Msg(msg::kTermForForAllLeft, " y")},
      {FirstOrder(kFound, "├É", "", 'x'), M::kExistsTerm, Msg(msg::kTermForExistsRight, " x")},
      {FirstOrder(kFound, "├É", "", 'x'), M::kForAllTerm, Msg(msg::kApplyRule, " ├É")},
      {FirstOrder(kFound, "R=", "P[x]", ' ', 'x', 'y'), M::kEqualityFormula,
       Msg(msg::kFormulaForEquality, " P[x]  a=x  b=y")},
      {FirstOrder(kFound, "Å├", "", 'z'), M::kLongerProof,
       Msg(msg::kShortestBeginsWith, " Å├") + Msg(msg::kTermForForAllLeft, " z")},
      {FirstOrder(kFound, "├Å"), M::kHint, Msg(msg::kApplyRule, " ├Å")},
      {Refuted(), M::kHint, Msg(msg::kFalseInSmallModel)},
      {Refuted(), M::kForAllTerm, Msg(msg::kFalseInSmallModel)},
      {FirstOrder(ProverOutcome::NoProof, "**"), M::kHint, Msg(msg::kProverCannotAnswer)},
  };
  Start("A├A", 0);
  for (const Case& c : cases) {
    // What stands there while the prover works.
    ui::WriteAt(state.texts.Message(msg::kProverWorking) + " and more", 1, ui::MessageRow, 0, 9, 0);
    hints::ShowProverAnswer(state.texts.messages, c.answer, c.mode);
    EXPECT_EQ(Row(10), c.shown) << "mode " << static_cast<int>(c.mode) << " "
                                << harness::Utf8(c.answer.hintRule);
  }
}

TEST_F(HintsTest, ALengthRequestWithoutAnAnswerSaysSoAndWaitsForAKey) {
  Start("A├A", 0);
  Keys("x");
  hints::ShowProverAnswer(state.texts.messages, Answer(ProverOutcome::GaveUp, "**"),
                          reasoning::ProverMode::kLength);
  EXPECT_EQ(Row(10), Msg(msg::kProverGaveUp));
  EXPECT_FALSE(KeysLeft());
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(HintsTest, HintsAndLengthRequestsKeepTheLengthTheOthersDoNot) {
  struct Case {
    std::string sequent;
    ProverMode mode;
    std::int64_t budget;
    int kept;
  };
  const Case cases[] = {
      {"C,C»A&B├A&B", M::kHint, 0, 3},  // a search past the first expansion
      {"A&B├B&A", M::kHint, 0, 0},      // answered after one application: no length yet
      {"A&B├B&A", M::kLength, 0, 4},
      {"A&B├B&A", M::kLength, 2, tree::kLengthNotFound},
      {"C,C»A&B├A&B", M::kLongerProof, 0, 0},
      {"C,C»A&B├A&B", M::kModusPonensFormula, 0, 0},
      {"A»B,A»¬B├¬A", M::kNegationFormula, 0, 0},
  };
  for (const Case& c : cases) {
    tree::ProofNode* node = Start(c.sequent, 0);
    state.hints = {};
    if (c.budget > 0) state.hints.nodeBudget = state.hints.completionBudget = c.budget;
    Keys("x");  // for the message of a length that is not found
    hints::AskProver(state.Hinting(), *node, c.mode);
    EXPECT_EQ(node->shortestLength, c.kept) << c.sequent << " mode " << static_cast<int>(c.mode);
  }
  state.hints = {};
}

TEST_F(HintsTest, APredicateTaskIsSearchedAndKeepsItsLength) {
  tree::ProofNode* node = Start("Åx(P[x]&Q[x])├ÅxP[x]", 1);
  EXPECT_EQ(hints::AskProver(state.Hinting(), *node, reasoning::ProverMode::kHint),
            ProverOutcome::ProofFound);
  EXPECT_EQ(Row(10), Msg(msg::kApplyRule, " ├Å"));
  EXPECT_EQ(node->shortestLength, 4);
  // A sequent false in a model of two elements has no length to keep.
  node = Start("P[x]├ÅxP[x]", 1);
  EXPECT_EQ(hints::AskProver(state.Hinting(), *node, reasoning::ProverMode::kHint),
            ProverOutcome::NoProof);
  EXPECT_EQ(Row(10), Msg(msg::kFalseInSmallModel));
  EXPECT_EQ(node->shortestLength, tree::kLengthNotFound);
}

TEST_F(HintsTest, TheTaskLevelDecidesWhetherTheEqualityRuleIsUsed) {
  // x=y,P[x]├P[y] takes R= (or »- and an A= axiom) in three sequents; a task of predicate
  // logic without equality offers no R=, and the hint is »-.
  tree::ProofNode* node = Start("x=y,P[x]├P[y]", 2);
  hints::AskProver(state.Hinting(), *node, reasoning::ProverMode::kEqualityFormula);
  EXPECT_EQ(Row(10), Msg(msg::kFormulaForEquality, " P[x]  a=x  b=y"));
  node = Start("x=y,P[x]├P[y]", 1);
  hints::AskProver(state.Hinting(), *node, reasoning::ProverMode::kHint);
  EXPECT_EQ(Row(10), Msg(msg::kApplyRule, " »-"));
  EXPECT_EQ(node->shortestLength, 3);
}

TEST_F(HintsTest, EscEndsALengthRequestForGood) {
  tree::ProofNode* node = Start("E,E»(E»D),D»(D»C),C»(C»B),B»(B»A)├A", 0);
  Keys("<Esc>x");
  EXPECT_EQ(hints::AskProver(state.Hinting(), *node, reasoning::ProverMode::kLength),
            ProverOutcome::Stopped);
  EXPECT_FALSE(KeysLeft());
  EXPECT_EQ(node->shortestLength, tree::kLengthNotFound);
}

}  // namespace
