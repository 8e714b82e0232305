// The truth-table check against its text-rewriting definition, on the same sequents side by
// side: valid chains of implications over 10, 16 and 20 letters (every assignment is
// evaluated), and a 20-letter sequent that the first assignment already falsifies.
#include <benchmark/benchmark.h>

#include <string>

#include "base/cp437.hpp"
#include "reasoning/truth_table.hpp"
#include "reasoning/truth_table_rewriting.hpp"

namespace {

using base::Text;

// A»B,B»C,...├A»L over the letters A to L (valid), or with the succedent AvL (not valid: every
// letter false falsifies it).
Text<80> Chain(int letters, bool valid) {
  std::string s;
  for (int i = 0; i + 1 < letters; ++i) {
    if (i > 0) s += ',';
    s += static_cast<char>('A' + i);
    s += static_cast<char>(cp437::kImplies);
    s += static_cast<char>('A' + i + 1);
  }
  s += static_cast<char>(cp437::kTurnstile);
  s += 'A';
  s += static_cast<char>(valid ? cp437::kImplies : cp437::kOr);
  s += static_cast<char>('A' + letters - 1);
  return Text<80>(s);
}

void Check(benchmark::State& state, bool (*check)(const Text<80>&), int letters, bool valid) {
  const Text<80> sequent = Chain(letters, valid);
  if (check(sequent) != valid) state.SkipWithError("wrong answer");
  for (auto _ : state) benchmark::DoNotOptimize(check(sequent));
}

void Fast(benchmark::State& state, int letters, bool valid) {
  Check(state, reasoning::SequentIsValid, letters, valid);
}
void Rewriting(benchmark::State& state, int letters, bool valid) {
  Check(state, reasoning::SequentIsValidByRewriting, letters, valid);
}

BENCHMARK_CAPTURE(Fast, valid10, 10, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rewriting, valid10, 10, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fast, valid16, 16, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rewriting, valid16, 16, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fast, valid20, 20, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rewriting, valid20, 20, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fast, firstFalsifies20, 20, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rewriting, firstFalsifies20, 20, false)->Unit(benchmark::kMicrosecond);

}  // namespace
