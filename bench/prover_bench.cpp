// Speed of the built-in prover: search nodes per second, time per request and peak memory, on
// two families of sequents whose searches grow exponentially, and on every task of the sample
// task file. A hint on an ordinary task must be instant, and the node budget must be reached
// within about a second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "console/screen.hpp"
#include "reasoning/prover.hpp"
#include "rules/definitions.hpp"
#include "tasks/task_line.hpp"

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

void RunRequest(benchmark::State& state, const std::string& sequent, reasoning::ProverMode mode) {
  Prepare();
  reasoning::ProverRequest request;
  request.sequent = Text<80>(sequent);
  request.mode = mode;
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

// Every propositional task of the sample task file, as a hint (the rule menu's F10) and as the
// length of its shortest proof (the check of a finished proof).
const bool kSampleTasks = [] {
  std::ifstream in(std::string(TURNSTILE_DATA_DIR) + "/SAMPLE.TSK", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    const tasks::TaskLineFields task = tasks::ReadTaskLine(Text<79>(line));
    if (tasks::GoalLanguageLevel(task.goal) != rules::LanguageLevel::kPropositional) continue;
    for (reasoning::ProverMode mode :
         {reasoning::ProverMode::kHint, reasoning::ProverMode::kLength}) {
      const std::string name =
          std::string(mode == reasoning::ProverMode::kHint ? "BM_SampleHint/"
                                                           : "BM_SampleLength/") +
          std::to_string(task.taskNumber);
      benchmark::RegisterBenchmark(name.c_str(), [goal = task.goal.Str(),
                                                  mode](benchmark::State& state) {
        RunRequest(state, goal, mode);
      })->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
