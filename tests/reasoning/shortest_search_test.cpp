// The prover's own searches: the shortest proof and the planned proof. Every proof they find is
// checked step by step as a linked proof file is, and its length against the proofs the
// level-by-level search finds.
#include "reasoning/shortest_search.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory_resource>
#include <string>
#include <vector>

#include "harness/session.hpp"
#include "reasoning/prover.hpp"
#include "reasoning/random_sequents.hpp"
#include "reasoning/truth_table.hpp"

namespace reasoning {
namespace {

// p1»p2, …, p(n-1)»pn, p1 ├ pn with the letters A, B, C, …
std::string Chain(int n) {
  std::string s;
  for (int i = 1; i < n; ++i)
    s += std::string(1, static_cast<char>('A' + i - 1)) + "»" + static_cast<char>('A' + i) + ",";
  return s + "A├" + static_cast<char>('A' + n - 1);
}

struct Bed {
  explicit Bed(const std::string& utf8) : text(harness::T(utf8)) {
    UseLettersOf(parts, text);
    const int t = text.Pos(cp437::kTurnstile);
    const std::string cp = text.Str();
    goal = {InternAntecedent(parts, std::string_view(cp).substr(0, static_cast<size_t>(t - 1))),
            InternFormula(parts, std::string_view(cp).substr(static_cast<size_t>(t)))};
  }
  ShortestAnswer Shortest(FirstStep first = FirstStep::Any, std::int64_t budget = 200'000) {
    SearchLimits limits;
    limits.nodeBudget = budget;
    return FindShortestProof(parts, goal, first, arities, limits);
  }
  FoundProof Planned() { return BuildPlannedProof(parts, goal, arities); }

  Text<80> text;
  std::pmr::monotonic_buffer_resource region;
  SequentParts parts{&region, &region};
  formula::Arities arities;
  Premise goal;
};

using provertest::FirstWrongStep;

// The length of the level-by-level search's proof, 0 where it finds none.
int LevelByLevelLength(const std::string& utf8) {
  ProverRequest request;
  request.sequent = harness::T(utf8);
  request.mode = ProverMode::kLength;
  request.search = ProverSearch::kLevelByLevel;
  const ProverAnswer answer = RunProverRequest(request);
  return answer.outcome == ProverOutcome::ProofFound ? answer.length : 0;
}

TEST(ShortestSearch, FindsTheFewestSequents) {
  const struct {
    const char* goal;
    int length;
    const char* firstRule;
  } kCases[] = {
      {"B&A,A&A├A", 2, "&├"},                        // the level-by-level search gives up here
      {"B,B&A,A&A├A", 2, "&├"}, {"├Av¬A", 8, "¬-"},  // the level-by-level search takes 11
      {"A,B├A&B", 3, "├&"},     {"C&D,A├C", 3, "S~"},
      {"A,¬A,B├C", 4, "¬-"},    {"├((A»B)»A)»A", 11, "├»"},
      {"D&C├D»D", 1, "A="},     {"A»B,B»C,C»D,D»E,E»F,A├F", 11, "»-"},  // 18 level by level
  };
  for (const auto& c : kCases) {
    Bed bed(c.goal);
    const ShortestAnswer answer = bed.Shortest();
    ASSERT_EQ(answer.outcome, ShortestOutcome::Shortest) << c.goal;
    EXPECT_EQ(answer.length, c.length) << c.goal;
    EXPECT_EQ(answer.proof.Length(), c.length) << c.goal;
    EXPECT_EQ(harness::Utf8(answer.proof.steps[0].ruleName), c.firstRule) << c.goal;
    EXPECT_EQ(FirstWrongStep(answer.proof), "") << c.goal;
  }
}

TEST(ShortestSearch, ChainsOfImplicationsTake2nMinus1Sequents) {
  for (int n = 3; n <= 9; ++n) {
    Bed bed(Chain(n));
    const ShortestAnswer answer = bed.Shortest();
    ASSERT_EQ(answer.outcome, ShortestOutcome::Shortest) << n;
    EXPECT_EQ(answer.length, 2 * n - 1) << n;
    EXPECT_EQ(FirstWrongStep(answer.proof), "") << n;
  }
}

TEST(ShortestSearch, AFirstStepOfOneRuleGivesItsFormula) {
  Bed mp("C,C»A&B├A&B");
  const ShortestAnswer byModusPonens = mp.Shortest(FirstStep::ModusPonens);
  ASSERT_EQ(byModusPonens.outcome, ShortestOutcome::Shortest);
  EXPECT_EQ(harness::Utf8(byModusPonens.proof.steps[0].ruleName), "»-");
  EXPECT_EQ(harness::Utf8(byModusPonens.proof.steps[0].parameter), "C");
  EXPECT_EQ(byModusPonens.length, 3);

  Bed neg("A&¬A├¬B");
  const ShortestAnswer byNegation = neg.Shortest(FirstStep::Negation);
  ASSERT_EQ(byNegation.outcome, ShortestOutcome::Shortest);
  EXPECT_EQ(harness::Utf8(byNegation.proof.steps[0].ruleName), "├¬");
  EXPECT_EQ(FirstWrongStep(byNegation.proof), "");

  // ├¬ asked of a goal no negation fits: ¬- comes first.
  Bed atom("A,¬A├B");
  const ShortestAnswer byDoubleNegation = atom.Shortest(FirstStep::Negation);
  ASSERT_EQ(byDoubleNegation.outcome, ShortestOutcome::Shortest);
  EXPECT_EQ(harness::Utf8(byDoubleNegation.proof.steps[0].ruleName), "¬-");
}

TEST(ShortestSearch, NoProofOfAnInvalidGoalAndABoundWhenTheBudgetEnds) {
  Bed invalid("A├B");
  EXPECT_EQ(invalid.Shortest().outcome, ShortestOutcome::NoProof);
  EXPECT_TRUE(invalid.Planned().Empty());

  Bed chain(Chain(9));
  const ShortestAnswer cut = chain.Shortest(FirstStep::Any, 3);
  EXPECT_EQ(cut.outcome, ShortestOutcome::OutOfBudget);
  EXPECT_LE(cut.length, 17);
  EXPECT_GE(cut.length, 2);

  SearchLimits limits;
  limits.nodeBudget = 1'000'000;
  limits.stopRequested = [] { return true; };
  // The poll is asked every kStopPollInterval nodes: a search that long is stopped.
  Bed hard("(A»B)&(¬C),(¬D)&(¬B),(C»A)»(A&A)├C&A");
  EXPECT_EQ(FindShortestProof(hard.parts, hard.goal, FirstStep::Any, hard.arities, limits).outcome,
            ShortestOutcome::Stopped);

  // A deadline that has passed ends it as its budget does, a few steps in; none: to the budget.
  limits.stopRequested = nullptr;
  limits.nodeBudget = 20'000;
  limits.deadline = std::chrono::steady_clock::now();
  const ShortestAnswer late =
      FindShortestProof(hard.parts, hard.goal, FirstStep::Any, hard.arities, limits);
  EXPECT_EQ(late.outcome, ShortestOutcome::OutOfBudget);
  EXPECT_LT(late.nodeCount, 1000);
  limits.deadline = std::chrono::steady_clock::time_point::max();
  EXPECT_GE(
      FindShortestProof(hard.parts, hard.goal, FirstStep::Any, hard.arities, limits).nodeCount,
      1000);
}

// On a fixed set of random valid sequents: every proof found is made of correct steps and is
// as long as it says; the shortest is never longer than the level-by-level search's proof, and
// the planned proof never shorter than the shortest.
TEST(ShortestSearch, RandomValidSequentsProvedByCorrectStepsAndNeverLongerThanLevelByLevel) {
  int planned = 0, shortest = 0;
  constexpr int kGoals = 60;
  for (const std::string& cp : provertest::RandomValidSequents(20261225, kGoals)) {
    const std::string goal = harness::Utf8(cp);
    Bed bed(goal);
    const ShortestAnswer answer = bed.Shortest(FirstStep::Any, 20'000);
    if (answer.outcome == ShortestOutcome::Shortest) {
      ++shortest;
      EXPECT_EQ(answer.proof.Length(), answer.length) << goal;
      EXPECT_EQ(FirstWrongStep(answer.proof), "") << goal;
      const int levelByLevel = LevelByLevelLength(goal);
      if (levelByLevel > 0) {
        EXPECT_LE(answer.length, levelByLevel) << goal;
      }
    }
    const FoundProof proof = bed.Planned();
    if (!proof.Empty()) {
      ++planned;
      EXPECT_EQ(FirstWrongStep(proof), "") << goal;
      if (answer.outcome == ShortestOutcome::Shortest) {
        EXPECT_GE(proof.Length(), answer.length) << goal;
      }
    }
  }
  EXPECT_GE(shortest, kGoals * 9 / 10);
  EXPECT_GE(planned, kGoals * 9 / 10);
}

}  // namespace
}  // namespace reasoning
