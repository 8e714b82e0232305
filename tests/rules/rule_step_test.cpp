/*
 * Tests rules::PremisesOf, which works out a rule's premises from the texts alone, with no screen,
 * keys or proof tree. A table runs the rules over sequents with the values a dialogue would supply
 * and expects either the premises or a refusal with its stage and place. Two further tests cover a
 * premise that grows too long and a text that is no formula. The latter is reported in fault,
 * apart from the refusals a student can cause.
 */
#include "rules/rule_step.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/session.hpp"

namespace {

using harness::T;
using harness::Utf8;
using rules::RuleKind;
using K = rules::RuleKind;

struct StepCase {
  RuleKind kind;
  std::string conclusion;
  std::string formula;  // the parameter formula, if any
  char term;            // t, or a and b of R= below
  char termB;
  // For A,B,C├D the value 0 gives B,C,A and the value 2 gives A,C,B.
  int exchange;
  std::vector<std::string> premises;  // empty when refused
  msg::Number refusal;
  // Compared for refused rows only; the accepted ones hold S::kFit as a filler.
  rules::StepStage stage;
  // Counted from 1 in the conclusion, and 0 when the refusal points at no place. In ÅxÉyR[x,y]├Q
  // it is 7, the x where the term y would fall under Éy.
  int position;
};

// Every rule on a sequent with the values its dialogue would give: the premises, or the refusal
// with its stage and place, computed on the texts alone.
TEST(RuleStep, PremisesOfEveryRuleAndTheRefusalsOfEachStage) {
  using S = rules::StepStage;
  const msg::Number ok = msg::kNone;
  // Antecedent rules work on the last antecedent formula: AndLeft refuses A&B,C├D because C is no
  // conjunction, but splits C,(A&B)├D. Built premises get parentheses where the formula needs
  // them, as A»C does in (A»C)»B, and lose outer ones that are no longer needed.
  const std::vector<StepCase> cases = {
      {K::AndRight, "C├A&(BvD)", "", ' ', ' ', 0, {"C├A", "C├BvD"}, ok, S::kFit, 0},
      {K::AndLeft, "A&B,C├D", "", ' ', ' ', 0, {}, msg::kAntecedentMismatch, S::kFit, 0},
      {K::AndLeft, "C,(A&B)├D", "", ' ', ' ', 0, {"C,A,B├D"}, ok, S::kFit, 0},
      {K::OrRightFirst, "├(AvB)", "", ' ', ' ', 0, {"├A"}, ok, S::kFit, 0},
      {K::OrRightSecond, "├AvB", "", ' ', ' ', 0, {"├B"}, ok, S::kFit, 0},
      {K::OrLeft, "AvB├C", "", ' ', ' ', 0, {"A├C", "B├C"}, ok, S::kFit, 0},
      {K::ImpliesRight, "├A»B", "", ' ', ' ', 0, {"A├B"}, ok, S::kFit, 0},
      {K::ImpliesRight, "├A&B", "", ' ', ' ', 0, {}, msg::kSuccedentMismatch, S::kFit, 0},
      {K::ModusPonens, "├B", "A»C", ' ', ' ', 0, {"├A»C", "├(A»C)»B"}, ok, S::kFit, 0},
      {K::ModusPonens,
       "P[x]├ÅxQ[x]",
       "P[x]",
       ' ',
       ' ',
       0,
       {},
       msg::kFreeAndQuantified,
       S::kParameters,
       0},
      {K::NotRight, "C├¬A", "B&D", ' ', ' ', 0, {"C,A├B&D", "C,A├¬(B&D)"}, ok, S::kFit, 0},
      {K::DoubleNegation, "├AvB", "", ' ', ' ', 0, {"├¬¬(AvB)"}, ok, S::kFit, 0},
      {K::ForAllRight, "├ÅxP[x]", "", ' ', ' ', 0, {"├P[x]"}, ok, S::kFit, 0},
      {K::ForAllRight, "P[x]├ÅxP[x]", "", ' ', ' ', 0, {}, msg::kVariableFree, S::kFit, 3},
      {K::ForAllLeft, "ÅxP[x]├Q", "", 'y', ' ', 0, {"P[y]├Q"}, ok, S::kFit, 0},
      {K::ForAllLeft, "ÅxÉyR[x,y]├Q", "", 'y', ' ', 0, {}, msg::kTermCaptured, S::kParameters, 7},
      {K::ExistsRight, "├ÉxP[x,z]", "", 'z', ' ', 0, {"├P[z,z]"}, ok, S::kFit, 0},
      {K::ExistsLeft, "ÉxP[x]├Q", "", ' ', ' ', 0, {"P[x]├Q"}, ok, S::kFit, 0},
      {K::Equality, "├P[y]", "P[x]", 'x', 'y', 0, {"├P[x]", "├x=y"}, ok, S::kFit, 0},
      {K::Equality, "├ÅxP[y]", "ÅxP[x]", 'x', 'y', 0, {}, msg::kEqualityBoundA, S::kParameters, 6},
      {K::Weakening, "A,B├C", "", ' ', ' ', 0, {"A├C"}, ok, S::kFit, 0},
      {K::Weakening, "├C", "", ' ', ' ', 0, {}, msg::kAntecedentEmpty, S::kFit, 0},
      {K::Exchange, "A,B,C├D", "", ' ', ' ', 0, {"B,C,A├D"}, ok, S::kFit, 0},
      {K::Exchange, "A,B,C├D", "", ' ', ' ', 2, {"A,C,B├D"}, ok, S::kFit, 0},
      {K::Exchange, "A├D", "", ' ', ' ', 0, {}, msg::kTooFewForExchange, S::kFit, 0},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.conclusion + " kind " + std::to_string(static_cast<int>(c.kind)));
    rules::RuleParameters p;
    p.formula = T(c.formula);
    // One column of the table feeds both fields, since a row runs a single rule: the quantifier
    // rules take a term, R= takes a and b.
    p.term = p.termA = static_cast<base::Byte>(c.term);
    p.termB = static_cast<base::Byte>(c.termB);
    p.exchangePosition = c.exchange;
    const rules::RulePremises step = rules::PremisesOf(c.kind, T(c.conclusion), p);
    // Every text in the table is well formed, so even a refused row must not report the internal
    // error.
    EXPECT_FALSE(step.fault.found);
    EXPECT_EQ(step.refusal.message, c.refusal);
    if (c.refusal != msg::kNone) {
      EXPECT_FALSE(step.Ok());
      EXPECT_EQ(step.stage, c.stage);
      EXPECT_EQ(step.refusal.position.index, c.position);
      // The premises of a refused step are not compared; they may have been built all the same, as
      // in the next test.
      continue;
    }
    std::vector<std::string> premises;
    for (int i = 0; i < step.count; ++i) premises.push_back(Utf8(step.texts[i]));
    EXPECT_EQ(premises, c.premises);
    EXPECT_EQ(step.Ok(), !c.premises.empty());
  }
}

TEST(RuleStep, APremiseLongerThanALineIsRefusedOnceTheRestFits) {
  // 78 characters, and "¬¬(A»B)" adds four.
  const rules::RulePremises step =
      rules::PremisesOf(K::DoubleNegation, T(std::string(74, 'P') + "├A»B"), {});
  // The length is judged last, on finished premises: here 78 + 4 = 82 characters. So built is true
  // although the step is refused.
  EXPECT_TRUE(step.built);
  EXPECT_EQ(step.refusal.message, msg::kPremiseTooLong);
  EXPECT_EQ(step.stage, rules::StepStage::kPremises);
}

// Texts of the program are always formulas; one that is not reaches the caller as the internal
// error, with the text the operations could not take apart.
TEST(RuleStep, ATextThatIsNoFormulaIsTheInternalError) {
  // The closing parenthesis is missing, so the succedent cannot be taken apart. The fault hands
  // back that piece alone, without the turnstile.
  const rules::RulePremises step = rules::PremisesOf(K::AndRight, T("├(A&B"), {});
  ASSERT_TRUE(step.fault.found);
  EXPECT_FALSE(step.Ok());
  EXPECT_EQ(Utf8(step.fault.text), "(A&B");
}

}  // namespace
