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
      {Answer(ProverOutcome::NotPropositional, "**"), M::kHint, Msg(msg::kPropositionalOnly)},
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

TEST_F(HintsTest, APredicateTaskGetsMessage115AndNoSearch) {
  tree::ProofNode* node = Start("A├A", 1);
  EXPECT_EQ(hints::AskProver(state.Hinting(), *node, reasoning::ProverMode::kLength),
            ProverOutcome::NotPropositional);
  EXPECT_EQ(Row(10), Msg(msg::kPropositionalOnly));
  EXPECT_EQ(node->shortestLength, 0);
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
