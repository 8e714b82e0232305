// The proof status after a step, in a proof of 40 sequents of 20 letters each (valid ones, so that
// every truth table runs through all its assignments): a step brings two new premises, and the
// status must work out theirs only. Beside it, the status when nothing new came (after a hint,
// say). A step must stay well under a millisecond.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

#include "base/cp437.hpp"
#include "console/screen.hpp"
#include "session/session.hpp"
#include "tasks/status.hpp"
#include "tree/node.hpp"

namespace {

using base::Text;
using tree::ProofNode;

// A valid chain of implications over 20 letters in an order of their own: X1»X2,...,X19»X20├X1»X20.
Text<80> ValidSequent(std::mt19937& rng) {
  std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::shuffle(letters.begin(), letters.end(), rng);
  std::string s;
  for (int i = 0; i + 1 < 20; ++i) {
    if (i > 0) s += ',';
    s += letters[static_cast<size_t>(i)];
    s += static_cast<char>(cp437::kImplies);
    s += letters[static_cast<size_t>(i + 1)];
  }
  s += static_cast<char>(cp437::kTurnstile);
  s += letters[0];
  s += static_cast<char>(cp437::kImplies);
  s += letters[19];
  return Text<80>(s);
}

// 40 sequents: each node has two premises, the first closed as an axiom, the second going on;
// the last one is open. Returns the open leaf.
ProofNode* FortySequents(session::Session& session, std::mt19937& rng) {
  console::SetTextMode(80);
  tree::ProofState& proof = session.proof;
  ProofNode* node = tree::NewTaskNode(proof);
  node->text = ValidSequent(rng);
  tree::MakeRoot(*node);
  proof.Root = node;
  for (int made = 1; made + 2 <= 40; made += 2) {
    node->ruleName = Text<2>("xx");
    node->premiseCount = 2;
    tree::NewPremise(proof, *node, 1, ValidSequent(rng))->ruleName = Text<2>("Ax");
    node = tree::NewPremise(proof, *node, 2, ValidSequent(rng));
  }
  tree::NewPremise(proof, *node, 1, ValidSequent(rng));
  node->ruleName = Text<2>("xx");
  node->premiseCount = 1;
  node = node->premises[1];
  proof.Current = node;
  tree::CountNodes(proof, proof.Root);
  return node;
}

void BM_StatusAfterAStep(benchmark::State& state) {
  session::Session session;
  std::mt19937 rng(40);
  ProofNode* leaf = FortySequents(session, rng);
  tasks::UpdateProofStatus(session, session.proof.Root);
  for (auto _ : state) {
    // The step: two new premises on the open leaf (the last step's taken away first).
    state.PauseTiming();
    tree::ReopenNode(*leaf);
    leaf->ruleName = Text<2>("xx");
    leaf->premiseCount = 2;
    tree::NewPremise(session.proof, *leaf, 1, ValidSequent(rng));
    tree::NewPremise(session.proof, *leaf, 2, ValidSequent(rng));
    state.ResumeTiming();
    tasks::UpdateProofStatus(session, session.proof.Root);
  }
  if (session.work.UnprovableFlag) state.SkipWithError("a valid sequent was taken as not valid");
}
BENCHMARK(BM_StatusAfterAStep)->Unit(benchmark::kMicrosecond);

void BM_StatusWithNothingNew(benchmark::State& state) {
  session::Session session;
  std::mt19937 rng(40);
  FortySequents(session, rng);
  tasks::UpdateProofStatus(session, session.proof.Root);
  for (auto _ : state) tasks::UpdateProofStatus(session, session.proof.Root);
}
BENCHMARK(BM_StatusWithNothingNew)->Unit(benchmark::kMicrosecond);

}  // namespace
