// Speed of the proof file commands on the largest trees: writing and linking a proof file (with
// every stored step checked), and making a printout through the scratch file's canvas, must not
// keep the student waiting.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "console/files.hpp"
#include "rules/definitions.hpp"
#include "tasks/printing.hpp"
#include "tasks/proof_file.hpp"
#include "tree/node.hpp"

namespace {

using base::Text;
using tree::ProofNode;

// The proof the benchmarks build, write and link into.
tree::ProofState proof;

// Sequents of about the length students write, different from one node to the next.
base::Text<80> Sequent(int n) {
  auto letter = [](int i) { return std::string(1, static_cast<char>('A' + i % 26)); };
  std::string s = letter(n) + "v" + letter(n / 26) + ",B&C";
  for (int i = 0; i < n % 5; ++i) s += "," + letter(i + 3);
  base::Text<80> t(s);
  t.Append(cp437::kTurnstile);
  t.Append("B&C");
  return t;
}

// nodes sequents, breadth first with one to three premises per node, the leaves axioms.
ProofNode* Tree(int nodes) {
  proof = {};
  ProofNode* root = tree::NewTaskNode(proof);
  root->text = Sequent(0);
  tree::MakeRoot(*root);
  std::vector<ProofNode*> queue{root};
  int made = 1;
  for (size_t i = 0; i < queue.size(); ++i) {
    ProofNode* node = queue[i];
    const int premises = std::min(1 + made % 3, nodes - made);
    if (premises <= 0) {
      node->ruleName = base::Text<2>("Ax");
      node->proved = true;
      continue;
    }
    node->ruleName = base::Text<2>("xx");
    node->premiseCount = static_cast<std::int16_t>(premises);
    for (int k = 1; k <= premises; ++k)
      queue.push_back(tree::NewPremise(proof, *node, k, Sequent(made++)));
  }
  return root;
}

// A conjunction of 2^depth letters A and B, without enclosing parentheses when outermost.
std::string Conjunction(int depth, bool outermost = true) {
  if (depth == 0) return "A";
  const std::string half = Conjunction(depth - 1, false);
  const std::string whole = half + "&" + (depth == 1 ? "B" : half);
  return outermost ? whole : "(" + whole + ")";
}

base::Text<80> Goal(bool exchanged, const std::string& succedent) {
  base::Text<80> t(exchanged ? "B,A" : "A,B");
  t.Append(cp437::kTurnstile);
  t.Append(succedent);
  return t;
}

// Above node (whose succedent is the given conjunction of 2^depth letters): exchanges steps of
// S~, then ├& with the two halves taken apart the same way, down to axioms. Every step is one a
// link accepts.
void HangCheckedProof(ProofNode* node, bool exchanged, const std::string& succedent, int depth,
                      int exchanges) {
  for (int i = 0; i < exchanges; ++i) {
    node->ruleName = base::Text<2>("S~");
    node->premiseCount = 1;
    exchanged = !exchanged;
    node = tree::NewPremise(proof, *node, 1, Goal(exchanged, succedent));
  }
  if (depth == 0) {
    node->ruleName = base::Text<2>("Ax");
    node->proved = true;
    return;
  }
  node->ruleName = Text<2>::Of(cp437::kTurnstile) + "&";
  node->premiseCount = 2;
  const std::string left = Conjunction(depth - 1);
  const std::string right = depth == 1 ? "B" : left;
  HangCheckedProof(tree::NewPremise(proof, *node, 1, Goal(exchanged, left)), exchanged, left,
                   depth - 1, exchanges);
  HangCheckedProof(tree::NewPremise(proof, *node, 2, Goal(exchanged, right)), exchanged, right,
                   depth - 1, exchanges);
}

// Linking checks every stored step against the rules, so the file holds a real proof: 31
// sequents of ├& and axioms, each after the given number of exchange steps (7 reach the 40
// levels a tree may have).
void BM_LinkProofFile(benchmark::State& state) {
  proof = {};
  const base::Text<80> goal = Goal(false, Conjunction(4));
  ProofNode* stored = tree::NewTaskNode(proof);
  stored->text = goal;
  tree::MakeRoot(*stored);
  HangCheckedProof(stored, false, Conjunction(4), 4, static_cast<int>(state.range(0)));
  const std::string bytes = tasks::ProofFileContents(*stored);
  for (auto _ : state) {
    proof = {};
    ProofNode* root = tree::NewTaskNode(proof);
    root->text = goal;
    tree::MakeRoot(*root);
    tasks::LinkOutcome outcome = tasks::LinkStoredProof(
        proof, bytes, *root, 1, rules::LanguageLevel::kPropositional, formula::Arities{});
    if (outcome.verdict != tasks::LinkVerdict::kLinked) {
      state.SkipWithError("the link was refused");
      break;
    }
  }
  state.counters["sequents"] = static_cast<double>(tree::TaskNodeCount(proof));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LinkProofFile)->Arg(0)->Arg(1)->Arg(7);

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
