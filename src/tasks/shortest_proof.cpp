#include "tasks/shortest_proof.hpp"

#include "base/message_numbers.hpp"
#include "base/text.hpp"
#include "console/keys.hpp"
#include "hints/hints.hpp"
#include "rules/axioms.hpp"
#include "tasks/changes.hpp"
#include "tasks/status.hpp"
#include "tree/draw.hpp"
#include "tree/node.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace tasks {
namespace {

using tree::ProofNode;

bool LengthKnown(const ProofNode& node) {
  return node.shortestLength != 0 && node.shortestLength != tree::kLengthNotFound;
}

// An axiom is a proof of one sequent; any other node's length is asked for once.
void FindLength(session::Session& session, ProofNode& node) {
  if (node.ruleName == rules::kAxiomName) node.shortestLength = 1;
  if (node.shortestLength == 0)
    hints::AskProver(session.Hinting(), node, reasoning::ProverMode::kLength);
}

// The student's step at the node is not the first of a shortest proof: the node becomes
// current, the prover's first step is shown, and the work above the node is taken away.
void TakeBack(session::Session& session, ProofNode& node) {
  tree::ProofState& proof = session.proof;
  proof.Current = &node;
  tree::RedrawTree(proof);
  hints::AskProver(session.Hinting(), node, reasoning::ProverMode::kLongerProof);
  ui::WriteAt(session.texts.Message(msg::kStepsTakenAway), 1, ui::MessageRow + 1, 0, ui::kLightBlue,
              ui::kBlack);
  ui::ReadKeyPair();
  tree::DrawSubtree(proof, node, proof.CurrentX, proof.CurrentY, true);
  tree::ReopenNode(node);
  node.proved = false;
  UpdateProofStatus(session, proof.Root);
  tree::RedrawTree(proof);
  // Taken away, the steps can be brought back with undo.
  TreeChanged(session, node.path);
}

}  // namespace

void ShortestProofCheck(session::Session& session, ProofNode& root) {
  FindLength(session, root);
  if (!LengthKnown(root) || root.shortestLength >= session.proof.StepCount) return;
  const console::KeyPress answer =
      ui::AskChoice(session.texts.Message(msg::kLongerThanNeeded), base::Text<80>("JYEN"), 1,
                    ui::MessageRow, ui::kLightBlue, ui::kBlack);
  if (answer.ch == 'J' || answer.ch == 'Y') ShowLongerSteps(session, root);
}

void ShowLongerSteps(session::Session& session, ProofNode& node) {
  if (node.ruleName == rules::kAxiomName) return;
  FindLength(session, node);
  bool judged = LengthKnown(node);
  int sum = 1;
  const int premises = tree::FollowedPremises(node);
  for (int k = 1; k <= premises; ++k) {
    ProofNode* premise = node.premises[k];
    if (!premise) continue;
    FindLength(session, *premise);
    if (LengthKnown(*premise))
      sum += premise->shortestLength;
    else
      judged = false;
  }
  if (judged && sum > node.shortestLength) {
    TakeBack(session, node);
    return;
  }
  // A deeper step taken back clears the proved flags down to the root, which ends the walk.
  for (int k = 1; k <= premises && node.proved; ++k)
    if (node.premises[k]) ShowLongerSteps(session, *node.premises[k]);
}

}  // namespace tasks
