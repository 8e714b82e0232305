// The prover's own searches beside the level-by-level one: how many goals each way of asking
// answers, how long a request takes (mean and worst), and the shortest proofs' lengths against
// the level-by-level search's.
//
// Families: the two of prover_bench (chains of doubled implications, and a choice among
// implications), the chains p1»p2, …, p(n-1)»pn, p1 ├ pn for n = 3 to 9, every propositional task
// of the sample task file, and 1,000 random valid sequents over four letters (a fixed seed).
// "Default" is the request the program and the teacher's tool make by default (the level-by-level
// search, completed by the prover's own where it finds no proof); "exact" asks for the shortest
// proof (--exact, --hints=exact); "alone" is the level-by-level search by itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "reasoning/prover.hpp"
#include "reasoning/random_sequents.hpp"
#include "sample_tasks.hpp"

namespace {

using base::Text;
using reasoning::ProverSearch;

char P(int i) {
  return static_cast<char>('A' + i);
}

std::string ImplicationChain(int n) {
  std::string s;
  for (int i = 1; i < n; ++i) s += std::string(1, P(i - 1)) + "»" + P(i) + ",";
  return cp437::FromUtf8(s + "A├" + P(n - 1));
}

// The families of prover_bench: p_n, p_i»(p_i»p_{i-1}) ├ p_0, and
// ((p_1&…&p_n) v (p_1»z) v … v (p_n»z))»z ├ z.
std::string DoubledChain(int n) {
  std::string s(1, P(n));
  for (int i = 1; i <= n; ++i) s += std::string(",") + P(i) + "»(" + P(i) + "»" + P(i - 1) + ")";
  return cp437::FromUtf8(s + "├" + P(0));
}
std::string Choice(int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += (i ? "&" : "") + std::string(1, P(i));
  std::string s = "((" + all + ")";
  for (int i = 0; i < n; ++i) s += std::string("v(") + P(i) + "»Z)";
  return cp437::FromUtf8(s + ")»Z├Z");
}

// 1,000 random valid sequents over A to D, from a fixed seed.
const std::vector<std::string>& RandomValid() {
  static const std::vector<std::string> goals = provertest::RandomValidSequents(12345, 1000);
  return goals;
}

reasoning::ProverAnswer Ask(const std::string& goal, ProverSearch search,
                            reasoning::ProverMode mode = reasoning::ProverMode::kLength) {
  reasoning::ProverRequest request;
  request.sequent = Text<80>(goal);
  request.mode = mode;
  request.search = search;
  if (search == ProverSearch::kShortest) request.shortestBudget = reasoning::kDefaultShortestBudget;
  return reasoning::RunProverRequest(request);
}

bool Answered(const reasoning::ProverAnswer& a) {
  return a.outcome == reasoning::ProverOutcome::ProofFound ||
         a.outcome == reasoning::ProverOutcome::AnsweredEarly;
}

// One goal, asked over and over.
void RunGoal(benchmark::State& state, const std::string& goal, ProverSearch search,
             reasoning::ProverMode mode) {
  reasoning::ProverAnswer answer;
  for (auto _ : state) {
    answer = Ask(goal, search, mode);
    benchmark::DoNotOptimize(answer.length);
  }
  state.counters["length"] = answer.length;
  state.counters["least"] = answer.least ? 1 : 0;
  state.counters["answered"] = Answered(answer) ? 1 : 0;
  state.counters["nodes"] = static_cast<double>(answer.nodeCount);
  state.counters["peakMB"] = static_cast<double>(answer.peakMemory) / (1 << 20);
  state.counters["levelByLevel"] = Ask(goal, ProverSearch::kLevelByLevel).length;
  state.SetLabel(cp437::ToUtf8(goal));
}

void BM_ImplicationChainExact(benchmark::State& state) {
  RunGoal(state, ImplicationChain(static_cast<int>(state.range(0))), ProverSearch::kShortest,
          reasoning::ProverMode::kLength);
}
BENCHMARK(BM_ImplicationChainExact)->DenseRange(3, 9)->Unit(benchmark::kMillisecond);

void BM_DoubledChainExact(benchmark::State& state) {
  RunGoal(state, DoubledChain(static_cast<int>(state.range(0))), ProverSearch::kShortest,
          reasoning::ProverMode::kLength);
}
BENCHMARK(BM_DoubledChainExact)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);

void BM_ChoiceDefault(benchmark::State& state) {
  RunGoal(state, Choice(static_cast<int>(state.range(0))), ProverSearch::kCompleted,
          reasoning::ProverMode::kLength);
}
BENCHMARK(BM_ChoiceDefault)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);

void BM_ChoiceExact(benchmark::State& state) {
  RunGoal(state, Choice(static_cast<int>(state.range(0))), ProverSearch::kShortest,
          reasoning::ProverMode::kLength);
}
BENCHMARK(BM_ChoiceExact)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);

// Every propositional task of the sample task file: the default hint, and the exact length.
const bool kSampleTasks = [] {
  for (const bench::SampleTask& task : bench::PropositionalSampleTasks()) {
    const std::string number = std::to_string(task.number);
    benchmark::RegisterBenchmark(("BM_SampleHint/" + number).c_str(), [goal = task.goal](
                                                                          benchmark::State& state) {
      RunGoal(state, goal, ProverSearch::kCompleted, reasoning::ProverMode::kHint);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_SampleExact/" + number).c_str(),
                                 [goal = task.goal](benchmark::State& state) {
                                   RunGoal(state, goal, ProverSearch::kShortest,
                                           reasoning::ProverMode::kLength);
                                 })
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

// The random set, one pass of all its goals per iteration: answered and not, mean and worst
// time, and for the exact search its lengths against the level-by-level search's.
void RunRandomSet(benchmark::State& state, ProverSearch search, reasoning::ProverMode mode) {
  const std::vector<std::string>& goals = RandomValid();
  int answered = 0, unanswered = 0, shorter = 0, longer = 0, bounds = 0;
  double worstMs = 0, totalMs = 0;
  for (auto _ : state) {
    answered = unanswered = shorter = longer = bounds = 0;
    worstMs = totalMs = 0;
    for (const std::string& goal : goals) {
      const auto start = std::chrono::steady_clock::now();
      const reasoning::ProverAnswer a = Ask(goal, search, mode);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      totalMs += ms;
      worstMs = std::max(worstMs, ms);
      (Answered(a) ? answered : unanswered) += 1;
      if (search == ProverSearch::kShortest && a.outcome == reasoning::ProverOutcome::ProofFound) {
        if (!a.least) ++bounds;
        const reasoning::ProverAnswer alone = Ask(goal, ProverSearch::kLevelByLevel);
        if (alone.outcome == reasoning::ProverOutcome::ProofFound) {
          if (a.length < alone.length) ++shorter;
          if (a.length > alone.length) ++longer;
        }
      }
    }
  }
  state.counters["answered"] = answered;
  state.counters["unanswered"] = unanswered;
  state.counters["meanMs"] = totalMs / static_cast<double>(goals.size());
  state.counters["worstMs"] = worstMs;
  if (search == ProverSearch::kShortest) {
    state.counters["shorter"] = shorter;
    state.counters["longer"] = longer;
    state.counters["bounds"] = bounds;
  }
}

void BM_RandomHintAlone(benchmark::State& state) {
  RunRandomSet(state, ProverSearch::kLevelByLevel, reasoning::ProverMode::kHint);
}
BENCHMARK(BM_RandomHintAlone)->Iterations(1)->Unit(benchmark::kSecond);

void BM_RandomHintDefault(benchmark::State& state) {
  RunRandomSet(state, ProverSearch::kCompleted, reasoning::ProverMode::kHint);
}
BENCHMARK(BM_RandomHintDefault)->Iterations(1)->Unit(benchmark::kSecond);

void BM_RandomLengthDefault(benchmark::State& state) {
  RunRandomSet(state, ProverSearch::kCompleted, reasoning::ProverMode::kLength);
}
BENCHMARK(BM_RandomLengthDefault)->Iterations(1)->Unit(benchmark::kSecond);

void BM_RandomExact(benchmark::State& state) {
  RunRandomSet(state, ProverSearch::kShortest, reasoning::ProverMode::kLength);
}
BENCHMARK(BM_RandomExact)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
