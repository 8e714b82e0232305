#include "tasks/shortest_proof.hpp"

#include "base/message_numbers.hpp"
#include "base/text.hpp"
#include "console/keys.hpp"
#include "hints/hints.hpp"
#include "menu/rule_table.hpp"
#include "rules/axioms.hpp"
#include "tasks/status.hpp"
#include "tree/draw.hpp"
#include "tree/node.hpp"
#include "ui/messages.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace tasks {
namespace {

using tree::ProofNode;

bool LengthKnown(const ProofNode& node) {
  return node.shortestLength != 0 && node.shortestLength != tree::kLengthNotFound;
}

// An axiom is a proof of one sequent; any other node's length is asked for once.
void FindLength(ProofNode& node) {
  if (node.ruleName == rules::kAxiomName) node.shortestLength = 1;
  if (node.shortestLength == 0) hints::AskProver(node, reasoning::ProverMode::kLength);
}

// The student's step at the node is not the first of a shortest proof: the node becomes
// current, the prover's first step is shown, and the work above the node is taken away.
void TakeBack(ProofNode& node) {
  tree::ProofState& proof = tree::Proof;
  proof.Current = &node;
  tree::RedrawTree();
  hints::AskProver(node, reasoning::ProverMode::kLongerProof);
  ui::WriteAt(ui::Message(msg::kStepsTakenAway), 1, ui::MessageRow + 1, 0, ui::kLightBlue,
              ui::kBlack);
  ui::ReadKeyPair();
  tree::DrawSubtree(node, proof.CurrentX, proof.CurrentY, true);
  tree::ReopenNode(node);
  node.proved = false;
  UpdateProofStatus(proof.Root);
  tree::RedrawTree();
}

}  // namespace

void ShortestProofCheck(ProofNode& root) {
  if (menu::RuleTable.level != rules::LanguageLevel::kPropositional) return;
  FindLength(root);
  if (!LengthKnown(root) || root.shortestLength >= tree::Proof.StepCount) return;
  const console::KeyPress answer =
      ui::AskChoice(ui::Message(msg::kLongerThanNeeded), base::Text<80>("JYEN"), 1, ui::MessageRow,
                    ui::kLightBlue, ui::kBlack);
  if (answer.ch == 'J' || answer.ch == 'Y') ShowLongerSteps(root);
}

void ShowLongerSteps(ProofNode& node) {
  if (node.ruleName == rules::kAxiomName) return;
  FindLength(node);
  bool judged = LengthKnown(node);
  int sum = 1;
  const int premises = tree::FollowedPremises(node);
  for (int k = 1; k <= premises; ++k) {
    ProofNode* premise = node.premises[k];
    if (!premise) continue;
    FindLength(*premise);
    if (LengthKnown(*premise))
      sum += premise->shortestLength;
    else
      judged = false;
  }
  if (judged && sum > node.shortestLength) {
    TakeBack(node);
    return;
  }
  // A deeper step taken back clears the proved flags down to the root, which ends the walk.
  for (int k = 1; k <= premises && node.proved; ++k)
    if (node.premises[k]) ShowLongerSteps(*node.premises[k]);
}

}  // namespace tasks
