// Requests the prover's own searches complete: what the level-by-level search answers stays as
// it is, and what it leaves without a proof (no rule found, or giving up) is answered from a
// proof of the shortest-proof search or of the plan. The proofs requests find are written out as
// rule steps that the check of a linked proof file accepts.
#include <gtest/gtest.h>

#include <string>

#include "reasoning/prover.hpp"
#include "reasoning/prover_fixture.hpp"
#include "reasoning/random_sequents.hpp"

namespace {

using namespace reasoning;
using provertest::Asked;
using provertest::FirstWrongStep;

// p1»p2, …, p(n-1)»pn, p1 ├ pn with the letters A, B, C, …
std::string Chain(int n) {
  std::string s;
  for (int i = 1; i < n; ++i)
    s += std::string(1, static_cast<char>('A' + i - 1)) + "»" + static_cast<char>('A' + i) + ",";
  return s + "A├" + static_cast<char>('A' + n - 1);
}

class CompletedRequest : public provertest::ProverTest {
 protected:
  static Asked Completed(std::string_view utf8, ProverMode mode = ProverMode::kLength,
                         std::int64_t budget = kDefaultNodeBudget) {
    return Ask(utf8, mode, budget, ProverSearch::kCompleted);
  }
  static ProverAnswer WithProof(std::string_view utf8, ProverSearch search) {
    ProverRequest request;
    request.sequent = base::Text<80>(harness::T(utf8));
    request.mode = ProverMode::kLength;
    request.search = search;
    request.wantProof = true;
    return RunProverRequest(request);
  }
};

TEST_F(CompletedRequest, WhatTheLevelByLevelSearchAnswersStaysAsItIs) {
  const char* const kGoals[] = {"A,B├A&B",     "├Av¬A",    "C&D,A├C", "A├A",
                                "C,C»A&B├A&B", "A,¬A,B├C", "¬B,B├¬A", "A»B,B»C,C»D,D»E,E»F,A├F"};
  for (const char* goal : kGoals)
    for (ProverMode mode : {ProverMode::kHint, ProverMode::kLength, ProverMode::kLongerProof,
                            ProverMode::kModusPonensFormula, ProverMode::kNegationFormula}) {
      const Asked alone = Ask(goal, mode);
      const Asked completed = Completed(goal, mode);
      const std::string where =
          std::string(goal) + " mode " + std::to_string(static_cast<int>(mode));
      if (alone.answer.outcome == ProverOutcome::NoProof ||
          (alone.answer.outcome == ProverOutcome::AnsweredEarly && alone.Hint() == "**"))
        continue;
      EXPECT_EQ(completed.answer.outcome, alone.answer.outcome) << where;
      EXPECT_EQ(completed.answer.length, alone.answer.length) << where;
      EXPECT_EQ(completed.Hint(), alone.Hint()) << where;
      EXPECT_EQ(completed.Formula(), alone.Formula()) << where;
      EXPECT_EQ(completed.answer.foundBy == FoundBy::kShortest ||
                    completed.answer.foundBy == FoundBy::kPlanned,
                false)
          << where;
    }
}

TEST_F(CompletedRequest, WhatTheLevelByLevelSearchLeavesIsAnswered) {
  // It gives up on B&A,A&A├A (two sequents prove it) and finds no rule for B,B&A,A&A├A.
  EXPECT_EQ(Ask("B&A,A&A├A").answer.outcome, ProverOutcome::GaveUp);
  EXPECT_EQ(Ask("B,B&A,A&A├A").answer.outcome, ProverOutcome::NoProof);
  for (const char* goal : {"B&A,A&A├A", "B,B&A,A&A├A"}) {
    const Asked a = Completed(goal);
    EXPECT_EQ(a.answer.outcome, ProverOutcome::ProofFound) << goal;
    EXPECT_EQ(a.answer.length, 2) << goal;
    EXPECT_EQ(a.answer.foundBy, FoundBy::kShortest) << goal;
    EXPECT_TRUE(a.answer.least) << goal;
  }
  // The hint's early answer after the first expansion is the level-by-level search's own.
  EXPECT_EQ(Completed("B&A,A&A├A", ProverMode::kHint).Hint(), "¬-");
  // The formula of "»-" where the first expansion finds no candidate.
  const Asked mp = Completed("A,B├A&B", ProverMode::kModusPonensFormula);
  EXPECT_EQ(mp.answer.outcome, ProverOutcome::ProofFound);
  EXPECT_EQ(mp.Hint(), "»-");
  // An invalid goal: still no rule.
  EXPECT_EQ(Completed("A├B").answer.outcome, ProverOutcome::NoProof);
}

TEST_F(CompletedRequest, EveryValidSequentOfARandomSetIsAnswered) {
  // The level-by-level search's budget is smaller here than in the program, so that its give-ups
  // come sooner; what they leave is the same for the completion.
  for (const std::string& goal : provertest::RandomValidSequents(4711, 150)) {
    const std::string s = harness::Utf8(goal);
    const Asked a = Completed(s, ProverMode::kLength, 200'000);
    EXPECT_EQ(a.answer.outcome, ProverOutcome::ProofFound) << s;
  }
}

TEST_F(CompletedRequest, TheProofsFoundAreRuleStepsAsLongAsTheLengthSays) {
  // Level by level, with closures S7, S3, S2 and an exchange; the shortest proof; the plan.
  const std::string kGoals[] = {
      "A,B├A&B",    "├Av¬A",     "C&D,A├C",     "A,¬A,B├C", "¬B,B├¬A",
      "B├(Av¬A)&B", "B&A,A&A├A", "C,C»A&B├A&B", Chain(4),   provertest::Chain(3)};
  for (const std::string& goal : kGoals) {
    const ProverAnswer a = WithProof(goal, ProverSearch::kCompleted);
    ASSERT_EQ(a.outcome, ProverOutcome::ProofFound) << goal;
    EXPECT_EQ(a.proof.Length(), a.length) << goal;
    EXPECT_EQ(FirstWrongStep(a.proof), "") << goal;
    EXPECT_EQ(harness::Utf8(a.proof.steps[0].sequent), goal);
  }
}

TEST_F(CompletedRequest, TheShortestProofIsNeverLongerAndSaysWhenItIsOnlyABound) {
  for (int n = 3; n <= 9; ++n) {
    const ProverAnswer a = WithProof(Chain(n), ProverSearch::kShortest);
    ASSERT_EQ(a.outcome, ProverOutcome::ProofFound) << n;
    EXPECT_EQ(a.length, 2 * n - 1) << n;
    EXPECT_TRUE(a.least) << n;
    EXPECT_EQ(FirstWrongStep(a.proof), "") << n;
  }
  EXPECT_EQ(WithProof("├Av¬A", ProverSearch::kShortest).length, 8);
  // Out of budget: the better of the level-by-level and the planned proof, as a bound.
  ProverRequest request;
  request.sequent = base::Text<80>(harness::T(Chain(6)));
  request.mode = ProverMode::kLength;
  request.search = ProverSearch::kShortest;
  request.shortestBudget = 2;
  request.wantProof = true;
  const ProverAnswer bound = RunProverRequest(request);
  ASSERT_EQ(bound.outcome, ProverOutcome::ProofFound);
  EXPECT_FALSE(bound.least);
  EXPECT_EQ(bound.length, 18);  // level by level; the plan takes more
  EXPECT_EQ(bound.foundBy, FoundBy::kLevelByLevel);
  EXPECT_GE(bound.lowerBound, 2);
  EXPECT_EQ(bound.proof.Length(), 18);
  EXPECT_EQ(FirstWrongStep(bound.proof), "");
}

}  // namespace
