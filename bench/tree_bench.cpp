// Speed of laying out and redrawing the proof tree: after every step of the student the whole
// tree area is redrawn, which must stay instant for trees of a few hundred nodes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "tree/draw.hpp"
#include "tree/layout.hpp"
#include "tree/node.hpp"

namespace {

using tree::ProofNode;

// The proof the benchmarks lay out and draw.
tree::ProofState proof;

base::Text<80> Sequent(int n) {
  std::string s = "A" + std::to_string(n) + ",B&C";
  for (int i = 0; i < n % 5; ++i) s += ",D" + std::to_string(i);
  return base::Text<80>(s);
}

ProofNode* NewRoot() {
  proof = {};
  console::SetTextMode(80);
  ProofNode* root = tree::NewTaskNode(proof);
  root->text = Sequent(0);
  tree::MakeRoot(*root);
  proof.Root = root;
  proof.Current = root;
  return root;
}

void Hang(ProofNode* node, int premises, int& made) {
  node->ruleName = base::Text<2>("xx");
  node->premiseCount = static_cast<std::int16_t>(premises);
  for (int k = 1; k <= premises; ++k) tree::NewPremise(proof, *node, k, Sequent(++made));
}

// Forty levels: every node has two premises, the first an axiom, the second going on.
ProofNode* FortyLevels() {
  ProofNode* node = NewRoot();
  int made = 0;
  for (int d = 1; d <= tree::kMaxDepth; ++d) {
    Hang(node, 2, made);
    node->premises[1]->ruleName = base::Text<2>("Ax");
    node->premises[1]->proved = true;
    node = node->premises[2];
  }
  proof.Current = node;
  return proof.Root;
}

// Five hundred nodes, breadth first with one to three premises per node.
ProofNode* FiveHundredNodes() {
  ProofNode* root = NewRoot();
  std::vector<ProofNode*> queue{root};
  int made = 0;
  for (size_t i = 0; made < 499; ++i) {
    int premises = std::min(1 + static_cast<int>(i % 3), 499 - made);
    Hang(queue[i], premises, made);
    for (int k = 1; k <= premises; ++k) queue.push_back(queue[i]->premises[k]);
  }
  proof.Current = queue[queue.size() / 2];
  return root;
}

void BM_Layout40Levels(benchmark::State& state) {
  ProofNode* root = FortyLevels();
  for (auto _ : state) benchmark::DoNotOptimize(tree::LayoutSubtree(*root, tree::kMaxDepth));
}
BENCHMARK(BM_Layout40Levels);

void BM_Redraw40Levels(benchmark::State& state) {
  FortyLevels();
  for (auto _ : state) tree::RedrawTree(proof);
}
BENCHMARK(BM_Redraw40Levels);

void BM_Layout500Nodes(benchmark::State& state) {
  ProofNode* root = FiveHundredNodes();
  for (auto _ : state) benchmark::DoNotOptimize(tree::LayoutSubtree(*root, tree::kMaxDepth));
}
BENCHMARK(BM_Layout500Nodes);

void BM_Redraw500Nodes(benchmark::State& state) {
  FiveHundredNodes();
  for (auto _ : state) tree::RedrawTree(proof);
}
BENCHMARK(BM_Redraw500Nodes);

}  // namespace
