// The first-order search: time and nodes per request on the goals of predicate logic and
// equality its tests check (the sample tasks 9 to 15 and textbook exercises), for the hint a
// student's F10 asks (the default request) and for the teacher's exact length (ref --exact);
// and the counter-models of at most three elements that the teacher's check searches for goals
// that are not valid.
#include <benchmark/benchmark.h>

#include <string>

#include "base/cp437.hpp"
#include "reasoning/counter_model.hpp"
#include "reasoning/first_order_goals.hpp"
#include "reasoning/prover.hpp"

namespace {

using base::Text;
using reasoning::ProverSearch;

reasoning::ProverAnswer Ask(const std::string& goal, ProverSearch search) {
  reasoning::ProverRequest request;
  request.sequent = Text<80>(goal);
  request.mode = reasoning::ProverMode::kHint;
  request.search = search;
  if (search == ProverSearch::kShortest) request.shortestBudget = reasoning::kDefaultShortestBudget;
  return reasoning::RunProverRequest(request);
}

void RunGoal(benchmark::State& state, const std::string& goal, ProverSearch search) {
  reasoning::ProverAnswer answer;
  for (auto _ : state) {
    answer = Ask(goal, search);
    benchmark::DoNotOptimize(answer.length);
  }
  state.counters["length"] = answer.length;
  state.counters["answered"] = answer.outcome == reasoning::ProverOutcome::ProofFound ? 1 : 0;
  state.counters["nodes"] = static_cast<double>(answer.nodeCount);
  state.counters["peakMB"] = static_cast<double>(answer.peakMemory) / (1 << 20);
  state.SetLabel(cp437::ToUtf8(goal));
}

const bool kGoals = [] {
  int n = 0;
  for (const provertest::FirstOrderGoal& g : provertest::kFirstOrderGoals) {
    const std::string goal = cp437::FromUtf8(g.goal);
    const std::string number = std::to_string(++n);
    benchmark::RegisterBenchmark(
        ("BM_FirstOrderHint/" + number).c_str(),
        [goal](benchmark::State& state) { RunGoal(state, goal, ProverSearch::kCompleted); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        ("BM_FirstOrderExact/" + number).c_str(),
        [goal](benchmark::State& state) { RunGoal(state, goal, ProverSearch::kShortest); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

// Goals that are not valid, and one whose only counter-models are infinite (all models of up
// to three elements are tried).
const char* const kInvalid[] = {"P[x]├ÅxP[x]",
                                "ÅxÉyR[x,y]├ÉyÅxR[x,y]",
                                "ÉxP[x],ÉxQ[x]├Éx(P[x]&Q[x])",
                                "├ÉxÉy¬(x=y)",
                                "ÅxÉyR[x,y],ÅxÅy(R[x,y]»¬R[y,x])├ÉxR[x,x]",
                                "ÅxÉyR[x,y],ÅxÅyÅz(R[x,y]&R[y,z]»R[x,z])├ÉxR[x,x]"};

void BM_CounterModel(benchmark::State& state) {
  const std::string goal = cp437::FromUtf8(kInvalid[state.range(0)]);
  reasoning::CounterModel model;
  for (auto _ : state) {
    model = reasoning::FindCounterModel(Text<80>(goal));
    benchmark::DoNotOptimize(model.found);
  }
  state.counters["found"] = model.found ? 1 : 0;
  state.counters["elements"] = model.elements;
  state.SetLabel(cp437::ToUtf8(goal));
}
BENCHMARK(BM_CounterModel)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
