// The first-order search: shortest proofs of the sample tasks of predicate logic and of
// textbook exercises, every step of them one the program takes; sequents false in a small model
// refuted at once; the first steps a typed parameter asks for; and the limits of a search.
#include "reasoning/first_order_search.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory_resource>
#include <random>
#include <string>

#include "formula/sequent_check.hpp"
#include "harness/session.hpp"
#include "reasoning/first_order_goals.hpp"
#include "reasoning/prover.hpp"
#include "reasoning/random_sequents.hpp"

namespace reasoning {
namespace {

using rules::LanguageLevel;

// One goal taken apart, searched directly (without the request's own check of the proof).
struct Bed {
  explicit Bed(const std::string& utf8) : text(harness::T(utf8)) {
    const int t = text.Pos(cp437::kTurnstile);
    const std::string cp = text.Str();
    goal = {InternAntecedent(parts, std::string_view(cp).substr(0, static_cast<size_t>(t - 1))),
            InternFormula(parts, std::string_view(cp).substr(static_cast<size_t>(t)))};
    formula::CheckSequent(text, 1, arities);
    level = SequentLevel(text);
  }
  ShortestAnswer Search(FirstStep first = FirstStep::Any, std::int64_t budget = 300'000) {
    SearchLimits limits;
    limits.nodeBudget = budget;
    return FindFirstOrderProof(parts, text, goal, first, level, arities, limits);
  }

  Text<80> text;
  std::pmr::monotonic_buffer_resource region;
  SequentParts parts{&region, &region};
  formula::Arities arities;
  LanguageLevel level;
  Premise goal;
};

TEST(FirstOrderSearch, FindsShortProofsOfTheSampleTasksAndTextbookExercises) {
  for (const auto& c : provertest::kFirstOrderGoals) {
    Bed bed(c.goal);
    const ShortestAnswer answer = bed.Search();
    ASSERT_EQ(answer.outcome, ShortestOutcome::Shortest) << c.goal;
    EXPECT_EQ(answer.length, c.length) << c.goal;
    ASSERT_EQ(answer.proof.Length(), c.length) << c.goal;
    EXPECT_EQ(harness::Utf8(answer.proof.steps[0].sequent), c.goal);
    EXPECT_EQ(harness::Utf8(answer.proof.steps[0].ruleName), c.firstRule) << c.goal;
    EXPECT_EQ(provertest::FirstWrongStep(answer.proof, bed.level, bed.arities), "") << c.goal;
  }
}

TEST(FirstOrderSearch, RefutesASequentFalseInASmallModelAtOnce) {
  for (const char* goal :
       {"P[x]├ÅxP[x]", "ÉxP[x]├ÅxP[x]", "ÅxÉyR[x,y]├ÉyÅxR[x,y]", "├ÉxÉy¬(x=y)", "x=y├y=z",
        "ÅxP[x]»Q├Åx(P[x]»Q)", "P[x]├P[y]", "ÉxP[x],ÉxQ[x]├Éx(P[x]&Q[x])", "├Åx(x=y)"}) {
    Bed bed(goal);
    const ShortestAnswer answer = bed.Search();
    EXPECT_EQ(answer.outcome, ShortestOutcome::NoProof) << goal;
    EXPECT_TRUE(answer.refuted) << goal;
    EXPECT_EQ(answer.nodeCount, 0) << goal;
  }
}

TEST(FirstOrderSearch, AFirstStepAskedForIsTheOnlyOneAtTheGoal) {
  const struct {
    const char* goal;
    FirstStep first;
    const char* rule;
    Byte term, termA, termB;
    const char* formula;
  } kCases[] = {
      {"ÅxP[x]├P[y]", FirstStep::ForAllLeft, "Å├", 'y', ' ', ' ', ""},
      {"P[z]├ÉxP[x]", FirstStep::ExistsRight, "├É", 'z', ' ', ' ', ""},
      {"x=y,P[x]├P[y]", FirstStep::Equality, "R=", ' ', 'x', 'y', "P[x]"},
      {"y=x,P[x]├P[y]", FirstStep::Equality, "R=", ' ', 'x', 'y', "P[x]"},  // read backwards
      {"x=y,P[x]├P[y]", FirstStep::ModusPonens, "»-", ' ', ' ', ' ', "P[x]"},
  };
  for (const auto& c : kCases) {
    Bed bed(c.goal);
    const ShortestAnswer answer = bed.Search(c.first);
    ASSERT_EQ(answer.outcome, ShortestOutcome::Shortest) << c.goal;
    const FoundStep& s = answer.proof.steps[0];
    EXPECT_EQ(harness::Utf8(s.ruleName), c.rule) << c.goal;
    EXPECT_EQ(s.term, c.term) << c.goal;
    EXPECT_EQ(s.termA, c.termA) << c.goal;
    EXPECT_EQ(s.termB, c.termB) << c.goal;
    EXPECT_EQ(harness::Utf8(s.parameter), c.formula) << c.goal;
    EXPECT_EQ(provertest::FirstWrongStep(answer.proof, bed.level, bed.arities), "") << c.goal;
  }
  // No rule of the kind asked fits: no proof.
  Bed none("ÅxP[x]├ÅxP[x]&Q");
  EXPECT_EQ(none.Search(FirstStep::ExistsRight).outcome, ShortestOutcome::NoProof);
}

TEST(FirstOrderSearch, ATaskWithoutEqualityNeverUsesTheEqualityRule) {
  Bed bed("x=y,x=z,P[x]├P[y]&P[z]");
  bed.level = LanguageLevel::kPredicate;
  const ShortestAnswer answer = bed.Search();
  ASSERT_EQ(answer.outcome, ShortestOutcome::Shortest);
  for (const FoundStep& s : answer.proof.steps) EXPECT_NE(harness::Utf8(s.ruleName), "R=");
  EXPECT_EQ(provertest::FirstWrongStep(answer.proof, LanguageLevel::kPredicate, bed.arities), "");
}

TEST(FirstOrderSearch, EndsAtItsBudgetAndWhenTheStopPollSaysSo) {
  Bed bed("├Éx(P[x]»ÅyP[y])");
  const ShortestAnswer out = bed.Search(FirstStep::Any, 50);
  EXPECT_EQ(out.outcome, ShortestOutcome::OutOfBudget);
  EXPECT_GT(out.length, 2);  // a lower bound of the 15 sequents
  EXPECT_LE(out.length, 15);
  SearchLimits limits;
  limits.nodeBudget = 1'000'000;
  int polls = 0;
  limits.stopRequested = [&polls] { return ++polls == 2; };
  Bed stopped("├Éx(P[x]»ÅyP[y])");
  const ShortestAnswer answer =
      FindFirstOrderProof(stopped.parts, stopped.text, stopped.goal, FirstStep::Any, stopped.level,
                          stopped.arities, limits);
  EXPECT_EQ(answer.outcome, ShortestOutcome::Stopped);
  EXPECT_EQ(polls, 2);
}

// A request's limits hold for the first-order search as for the others: its time limit, and its
// memory cap with its tables grown. The goal fails only in infinite models: no proof, and no
// small counter-model, so the search goes on until a limit ends it.
TEST(FirstOrderSearch, ARequestEndsAtItsTimeLimitAndWithinItsMemoryCap) {
  ProverRequest request;
  request.sequent = Text<80>(harness::T("ÅxÉyR[x,y],ÅxÅyÅz(R[x,y]&R[y,z]»R[x,z])├ÉxR[x,x]"));
  request.mode = ProverMode::kLength;
  request.level = LanguageLevel::kPredicate;
  request.shortestBudget = 2'000'000;
  request.timeLimit = std::chrono::nanoseconds(1);
  const ProverAnswer late = RunProverRequest(request);
  EXPECT_EQ(late.outcome, ProverOutcome::GaveUp);
  EXPECT_LT(late.nodeCount, 2 * kStopPollInterval);
  request.timeLimit = std::chrono::nanoseconds::zero();
  for (const std::size_t cap : {std::size_t{2} << 20, std::size_t{8} << 20}) {
    request.memoryCap = cap;
    const ProverAnswer answer = RunProverRequest(request);
    EXPECT_EQ(answer.outcome, ProverOutcome::GaveUp) << cap;
    EXPECT_LT(answer.nodeCount, request.shortestBudget) << cap;
    EXPECT_LT(answer.peakMemory, cap + cap / 16) << cap;
  }
}

// Random sequents of predicate logic over P, Q, R and x, y: whatever the search proves is made
// of the program's rule steps, and has as many sequents as it says.
TEST(FirstOrderSearch, EveryProofOfRandomSequentsIsMadeOfRuleSteps) {
  std::mt19937 rng(2024);
  auto variable = [&rng] { return std::string(1, "xy"[rng() % 2]); };
  auto formula = [&](auto&& self, int depth) -> std::string {
    const unsigned r = rng() % 12;
    if (depth <= 0 || r < 3) {
      switch (rng() % 4) {
        case 0:
          return "P[" + variable() + "]";
        case 1:
          return "Q[" + variable() + "]";
        case 2:
          return "R[" + variable() + "," + variable() + "]";
        default:
          return variable() + "=" + variable();
      }
    }
    auto grouped = [](const std::string& f) {
      return f.find_first_of("&v»") != std::string::npos || f.find('=') != std::string::npos
                 ? "(" + f + ")"
                 : f;
    };
    if (r < 5) return "¬" + grouped(self(self, depth - 1));
    if (r < 8) return std::string(r < 7 ? "Å" : "É") + variable() + grouped(self(self, depth - 1));
    static const char* const kOps[] = {"&", "v", "»"};
    return grouped(self(self, depth - 1)) + kOps[rng() % 3] + grouped(self(self, depth - 1));
  };
  int proved = 0, refuted = 0;
  for (int i = 0; i < 300; ++i) {
    std::string s;
    for (unsigned j = 0, n = rng() % 3; j < n; ++j) s += (j ? "," : "") + formula(formula, 2);
    s += "├" + formula(formula, 2);
    if (harness::Cp(s).size() > 80 || !IsFirstOrderSequent(Text<80>(harness::T(s)))) continue;
    Bed bed(s);
    const ShortestAnswer answer = bed.Search(FirstStep::Any, 3000);
    if (answer.outcome == ShortestOutcome::Shortest) {
      ++proved;
      ASSERT_EQ(provertest::FirstWrongStep(answer.proof, LanguageLevel::kEquality, bed.arities), "")
          << s;
      EXPECT_EQ(answer.proof.Length(), answer.length) << s;
    }
    if (answer.refuted) ++refuted;
  }
  EXPECT_GT(proved, 30);
  EXPECT_GT(refuted, 30);
}

}  // namespace
}  // namespace reasoning
