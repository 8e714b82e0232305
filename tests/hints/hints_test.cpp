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
using reasoning::ProverOutcome;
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
    int mode;
    std::string shown;
  };
  const Case cases[] = {
      {Answer(kFound, "├&"), 1, Msg(msg::kApplyRule, " ├&")},
      {Answer(kEarly, "S~"), 1, Msg(msg::kApplyRule, " S~")},
      {Answer(kFound, "A="), 1, Msg(msg::kApplyRule, " A=")},
      // A closure is named by the rule its proof begins with.
      {Answer(kFound, "S3", "A"), 1, Msg(msg::kApplyRule, " ¬-")},
      {Answer(kFound, "S2", "A"), 3,
       Msg(msg::kShortestBeginsWith, " ├¬") + Msg(msg::kFormulaForNotRight, " A")},
      {Answer(kFound, "»-", "C"), 3,
       Msg(msg::kShortestBeginsWith, " »-") + Msg(msg::kFormulaForModusPonens, " C")},
      {Answer(kFound, "├&", "C"), 3, Msg(msg::kShortestBeginsWith, " ├&")},
      {Answer(kEarly, "»-", "C"), 7, Msg(msg::kFormulaForModusPonens, " C")},
      {Answer(kEarly, "├¬", "B"), 8, Msg(msg::kFormulaForNotRight, " B")},
      {Answer(kFound, "S2", "A"), 8, Msg(msg::kFormulaForNotRight, " A")},
      // The proof found begins with another rule than the one whose formula is typed: no
      // formula goes with it, and that rule is named.
      {Answer(kFound, "¬-", "B"), 8, Msg(msg::kApplyRule, " ¬-")},
      {Answer(kFound, "S2", "A"), 7, Msg(msg::kApplyRule, " ├¬")},
      {Answer(kFound, "S3", "A"), 8, Msg(msg::kApplyRule, " ¬-")},
      {Answer(kFound, "**"), 1, Msg(msg::kNoRuleFound)},
      {Answer(ProverOutcome::NoProof, "**"), 7, Msg(msg::kNoRuleFound)},
      {Answer(kFound, "Ax"), 8, Msg(msg::kIsAnAxiom)},
      {Answer(kFound, "Ax"), 14, Msg(msg::kIsAnAxiom)},
      {Answer(kFound, "├&"), 14, ""},  // the formula of another rule: nothing to say
      {Answer(kFound, "├&"), 2, ""},   // a length is never shown
      {Answer(ProverOutcome::GaveUp, "**"), 1, Msg(msg::kProverGaveUp)},
      {Answer(ProverOutcome::Stopped, "**"), 8, Msg(msg::kProverGaveUp)},
      {Answer(ProverOutcome::NotPropositional, "**"), 1, Msg(msg::kPropositionalOnly)},
  };
  Start("A├A", 0);
  for (const Case& c : cases) {
    // What stands there while the prover works.
    ui::WriteAt(ui::Message(msg::kProverWorking) + " and more", 1, ui::MessageRow, 0, 9, 0);
    hints::ShowProverAnswer(c.answer, c.mode);
    EXPECT_EQ(Row(10), c.shown) << "mode " << c.mode << " " << harness::Utf8(c.answer.hintRule);
  }
}

TEST_F(HintsTest, ALengthRequestWithoutAnAnswerSaysSoAndWaitsForAKey) {
  Start("A├A", 0);
  Keys("x");
  hints::ShowProverAnswer(Answer(ProverOutcome::GaveUp, "**"), reasoning::kLengthMode);
  EXPECT_EQ(Row(10), Msg(msg::kProverGaveUp));
  EXPECT_FALSE(KeysLeft());
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(HintsTest, HintsAndLengthRequestsKeepTheLengthTheOthersDoNot) {
  struct Case {
    std::string sequent;
    int mode;
    std::int64_t budget;
    int kept;
  };
  const Case cases[] = {
      {"C,C»A&B├A&B", 1, 0, 3},  // a search past the first expansion
      {"A&B├B&A", 1, 0, 0},      // answered after one application: no length yet
      {"A&B├B&A", 2, 0, 4},     {"A&B├B&A", 2, 2, tree::kLengthNotFound},
      {"C,C»A&B├A&B", 3, 0, 0}, {"C,C»A&B├A&B", 7, 0, 0},
      {"A»B,A»¬B├¬A", 8, 0, 0},
  };
  for (const Case& c : cases) {
    tree::ProofNode* node = Start(c.sequent, 0);
    hints::Hints = {};
    if (c.budget > 0) hints::Hints.nodeBudget = c.budget;
    Keys("x");  // for the message of a length that is not found
    hints::AskProver(*node, c.mode);
    EXPECT_EQ(node->shortestLength, c.kept) << c.sequent << " mode " << c.mode;
  }
  hints::Hints = {};
}

TEST_F(HintsTest, APredicateTaskGetsMessage115AndNoSearch) {
  tree::ProofNode* node = Start("A├A", 1);
  EXPECT_EQ(hints::AskProver(*node, reasoning::kLengthMode), ProverOutcome::NotPropositional);
  EXPECT_EQ(Row(10), Msg(msg::kPropositionalOnly));
  EXPECT_EQ(node->shortestLength, 0);
}

TEST_F(HintsTest, EscEndsALengthRequestForGood) {
  tree::ProofNode* node = Start("E,E»(E»D),D»(D»C),C»(C»B),B»(B»A)├A", 0);
  Keys("<Esc>x");
  EXPECT_EQ(hints::AskProver(*node, reasoning::kLengthMode), ProverOutcome::Stopped);
  EXPECT_FALSE(KeysLeft());
  EXPECT_EQ(node->shortestLength, tree::kLengthNotFound);
}

}  // namespace
