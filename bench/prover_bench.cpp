// Speed of the built-in prover: search nodes per second, time per request and peak memory, on
// two families of sequents whose searches grow exponentially, on sequents the prover gives up on,
// and on every task of the sample task file. A hint on an ordinary task must be instant, and a
// search that gives up must end in about half a second, with less than 32 MB at its peak.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "console/screen.hpp"
#include "reasoning/prover.hpp"
#include "reasoning/prover_memory.hpp"
#include "sample_tasks.hpp"

namespace {

using base::Text;

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  console::SetTextMode(80);
}

std::string Utf8ToCp(const std::string& s) {
  return cp437::FromUtf8(s);
}

char P(int i) {
  return static_cast<char>('A' + i);
}

// p_n, p_i»(p_i»p_{i-1}) (i = 1..n) ├ p_0, with the letters A, B, C, ... for p_0, p_1, ...
std::string Chain(int n) {
  std::string s(1, P(n));
  for (int i = 1; i <= n; ++i) s += std::string(",") + P(i) + "»(" + P(i) + "»" + P(i - 1) + ")";
  return Utf8ToCp(s + "├" + P(0));
}

// ((p_1&…&p_n) v (p_1»z) v … v (p_n»z))»z ├ z, with A, B, C, ... for p_1, p_2, ... and Z.
std::string Choice(int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += (i ? "&" : "") + std::string(1, P(i));
  std::string s = "((" + all + ")";
  for (int i = 0; i < n; ++i) s += std::string("v(") + P(i) + "»Z)";
  return Utf8ToCp(s + ")»Z├Z");
}

void RunRequest(benchmark::State& state, const std::string& sequent, reasoning::ProverMode mode,
                reasoning::ProverMemory* memory = nullptr) {
  Prepare();
  reasoning::ProverRequest request;
  request.sequent = Text<80>(sequent);
  request.mode = mode;
  request.memory = memory;
  // The student program's limits, the time limit with them: the whole request, the searches
  // that complete the level-by-level search included.
  request.timeLimit = reasoning::kDefaultTimeLimit;
  reasoning::ProverAnswer answer;
  std::int64_t nodes = 0;
  for (auto _ : state) {
    answer = reasoning::RunProverRequest(request);
    nodes += answer.nodeCount;
    benchmark::DoNotOptimize(answer.length);
  }
  state.counters["nodes"] = static_cast<double>(answer.nodeCount);
  state.counters["length"] = answer.length;
  state.counters["outcome"] = static_cast<int>(answer.outcome);
  state.counters["peakMB"] = static_cast<double>(answer.peakMemory) / (1 << 20);
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.SetLabel(cp437::ToUtf8(sequent));
}

void BM_Chain(benchmark::State& state) {
  RunRequest(state, Chain(static_cast<int>(state.range(0))), reasoning::ProverMode::kLength);
}
BENCHMARK(BM_Chain)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);

void BM_Choice(benchmark::State& state) {
  RunRequest(state, Choice(static_cast<int>(state.range(0))), reasoning::ProverMode::kLength);
}
BENCHMARK(BM_Choice)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);

// Valid sequents on which the level-by-level search gives up, asked for the length of a shortest
// proof (as the check of a finished proof asks): each search ends at its memory cap, its node
// budget or the request's time limit, whichever comes first, and the planned proof answers. Each
// request with memory of its own, and with memory kept from the request before.
const char* const kGiveUps[] = {
    "¬(CvC),¬¬F,¬F&(E&E)├¬¬E»Fv¬C",
    "G,¬G&¬C├¬G»¬D",
    "E»AvA,¬(A»E),E&E»A&E├(A»(A»A))&(¬Av(E»A))",
    "BvBv(F»B),BvF»(F»B),F»B»F├B",
};

void BM_GiveUp(benchmark::State& state) {
  RunRequest(state, Utf8ToCp(kGiveUps[state.range(0)]), reasoning::ProverMode::kLength);
}
BENCHMARK(BM_GiveUp)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_GiveUpKeptMemory(benchmark::State& state) {
  reasoning::ProverMemory memory;
  RunRequest(state, Utf8ToCp(kGiveUps[state.range(0)]), reasoning::ProverMode::kLength, &memory);
}
BENCHMARK(BM_GiveUpKeptMemory)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Every propositional task of the sample task file, as a hint (the rule menu's F10) and as the
// length of its shortest proof (the check of a finished proof).
const bool kSampleTasks = [] {
  for (const bench::SampleTask& task : bench::PropositionalSampleTasks()) {
    for (reasoning::ProverMode mode :
         {reasoning::ProverMode::kHint, reasoning::ProverMode::kLength}) {
      const std::string name =
          std::string(mode == reasoning::ProverMode::kHint ? "BM_SampleHint/"
                                                           : "BM_SampleLength/") +
          std::to_string(task.number);
      benchmark::RegisterBenchmark(name.c_str(), [goal = task.goal, mode](benchmark::State& state) {
        RunRequest(state, goal, mode);
      })->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
