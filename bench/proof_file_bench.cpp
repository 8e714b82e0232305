// Speed of the proof file commands on the largest trees a link accepts: writing and linking a
// proof file, and making a printout through the scratch file's canvas, must not keep the
// student waiting.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/files.hpp"
#include "tasks/printing.hpp"
#include "tasks/proof_file.hpp"
#include "tree/node.hpp"

namespace {

using tree::ProofNode;

// Sequents of about the length students write, different from one node to the next.
console::Text<80> Sequent(int n) {
  auto letter = [](int i) { return std::string(1, static_cast<char>('A' + i % 26)); };
  std::string s = letter(n) + "v" + letter(n / 26) + ",B&C";
  for (int i = 0; i < n % 5; ++i) s += "," + letter(i + 3);
  console::Text<80> t(s);
  t.Append(cp437::kTurnstile);
  t.Append("B&C");
  return t;
}

// nodes sequents, breadth first with one to three premises per node, the leaves axioms.
ProofNode* Tree(int nodes) {
  tree::Proof = {};
  ProofNode* root = tree::NewTaskNode();
  root->text = Sequent(0);
  tree::MakeRoot(*root);
  std::vector<ProofNode*> queue{root};
  int made = 1;
  for (size_t i = 0; i < queue.size(); ++i) {
    ProofNode* node = queue[i];
    const int premises = std::min(1 + made % 3, nodes - made);
    if (premises <= 0) {
      node->ruleName = console::Text<2>("Ax");
      node->proved = true;
      continue;
    }
    node->ruleName = console::Text<2>("xx");
    node->premiseCount = static_cast<std::int16_t>(premises);
    for (int k = 1; k <= premises; ++k)
      queue.push_back(tree::NewPremise(*node, k, Sequent(made++)));
  }
  return root;
}

void BM_LinkProofFile(benchmark::State& state) {
  const std::string bytes = tasks::ProofFileContents(*Tree(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    tree::Proof = {};
    ProofNode* root = tree::NewTaskNode();
    root->text = Sequent(0);
    tree::MakeRoot(*root);
    tasks::LinkOutcome outcome = tasks::LinkStoredProof(bytes, *root, 1);
    if (outcome.verdict != tasks::LinkVerdict::kLinked) state.SkipWithError("the link was refused");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LinkProofFile)->Arg(100)->Arg(tasks::kMaxTreeNodes);

void BM_WriteProofFile(benchmark::State& state) {
  ProofNode* root = Tree(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tasks::ProofFileContents(*root));
}
BENCHMARK(BM_WriteProofFile)->Arg(100)->Arg(tasks::kMaxTreeNodes);

void BM_Printout(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("turnstile-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  console::SetFileFolder(folder);
  ProofNode* root = Tree(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) bytes = tasks::Printout(*root).size();
  state.counters["pages_bytes"] = static_cast<double>(bytes);
  console::SetFileFolder({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Printout)->Arg(100)->Arg(tasks::kMaxTreeNodes)->Unit(benchmark::kMillisecond);

}  // namespace
