// The task's node region and the operations on proof nodes.
#include "tree/node.hpp"

#include <unordered_map>

#include "base/message_numbers.hpp"
#include "tree/draw.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"

namespace tree {

namespace {

const Text<2> kOpenRule("**");

}  // namespace

ProofState::ProofState(const ProofState& other) {
  *this = other;
}

// Copies the region and then translates every link from old records to new ones, so that the two
// proofs share no nodes. The new region is built aside, and the old nodes stay in place until it
// is fully linked.
ProofState& ProofState::operator=(const ProofState& other) {
  if (this == &other) return *this;
  std::deque<ProofNode> copied(other.nodes);
  std::unordered_map<const ProofNode*, ProofNode*> copyOf;
  copyOf.reserve(other.nodes.size());
  // A copied deque keeps its order, so equal indices pair each old record with its copy.
  for (size_t i = 0; i < copied.size(); ++i) copyOf[&other.nodes[i]] = &copied[i];
  auto relink = [&copyOf](const ProofNode* node) -> ProofNode* {
    const auto found = copyOf.find(node);
    // Empty links, and links to nodes outside the copied region, become empty.
    return found == copyOf.end() ? nullptr : found->second;
  };
  for (ProofNode& node : copied) {
    node.parent = relink(node.parent);
    for (int k = 1; k <= 3; ++k) node.premises[k] = relink(node.premises[k]);
  }
  // Moving the region hands over its records where they are, so the new links stay valid.
  nodes = std::move(copied);
  Root = relink(other.Root);
  Current = relink(other.Current);
  ViewBase = relink(other.ViewBase);
  CurrentX = other.CurrentX;
  CurrentY = other.CurrentY;
  ViewBaseX = other.ViewBaseX;
  ViewBaseY = other.ViewBaseY;
  ViewDepthLimit = other.ViewDepthLimit;
  StepCount = other.StepCount;
  bar = other.bar;
  arities = other.arities;
  return *this;
}

ProofNode* NewTaskNode(ProofState& proof) {
  // Adding at the end of a deque leaves existing records where they are, so pointers and
  // references to other nodes stay valid.
  return &proof.nodes.emplace_back();
}

void ReleaseTaskNodes(ProofState& proof) {
  proof.nodes.clear();
  proof.Root = nullptr;
  proof.Current = nullptr;
  proof.ViewBase = nullptr;
}

int TaskNodeCount(const ProofState& proof) {
  // Includes nodes that were cut off, since they stay in the region until it is released.
  return static_cast<int>(proof.nodes.size());
}

void MakeRoot(ProofNode& node) {
  node.proved = false;
  node.ruleName = kOpenRule;
  node.premiseCount = 0;
  node.premises = PremiseLinks{};
  node.parent = nullptr;
  node.path = Text<40>();
  // The text must be set before this call: a length of 11 gives 69 / 2 + 1 = 35, columns 35 to 45.
  node.column = static_cast<std::int16_t>((80 - node.text.Length()) / 2 + 1);
  node.shortestLength = 0;
}

ProofNode* NewPremise(ProofState& proof, ProofNode& parent, int k, const Text<80>& text) {
  ProofNode* p = NewTaskNode(proof);
  p->text = text;
  p->proved = false;
  p->ruleName = kOpenRule;
  p->premiseCount = 0;
  p->parent = &parent;
  p->path = parent.path;
  // Each level adds one digit, so premise 3 of the node at "12" gets the path "123". The parent's
  // premiseCount is left to the caller, and the column to the layout.
  p->path.Append(static_cast<base::Byte>('0' + k));
  p->shortestLength = 0;
  parent.premises[k] = p;
  return p;
}

ProofNode* NewReadNode(ProofState& proof, ProofNode& parent, int k, const Text<80>& text,
                       const Text<2>& ruleName, std::int16_t premiseCount) {
  ProofNode* p = NewPremise(proof, parent, k, text);
  p->ruleName = ruleName;
  // The count is set before the premises are attached; until then LinkedPremises stops at the
  // first empty link.
  p->premiseCount = premiseCount;
  return p;
}

void ReopenNode(ProofNode& node) {
  node.ruleName = kOpenRule;
  node.premiseCount = 0;
  node.premises = PremiseLinks{};
}

int LinkedPremises(const ProofNode& node) {
  int n = 0;
  // Stops at the first gap, so links 1 and 3 without 2 count as 1. Asking for a depth one greater
  // also means that walks along these links always end.
  while (n < FollowedPremises(node) && node.premises[n + 1] &&
         Depth(*node.premises[n + 1]) == Depth(node) + 1)
    ++n;
  return n;
}

ProofNode* AncestorAbove(ProofNode* node, int levels) {
  while (node && node->parent && levels > 0) {
    node = node->parent;
    --levels;
  }
  return node;
}

bool CheckRoomForPremises(const ui::MessageTable& messages, const ProofNode& node) {
  if (CanHavePremises(node)) return true;
  ui::ShowRefusal(messages[msg::kTreeTooDeep]);
  return false;
}

ProofNode* CommonAncestor(ProofNode* a, ProofNode* b) {
  if (!a) return b;
  if (!b) return a;
  ProofNode* n = a;
  for (;;) {
    // For a at "121" and b at "13", the candidates "121" and "12" fail and "1" fits. The root's
    // empty path fits any node, so the walk ends there at the latest.
    if (b->path.Left(n->path.Length()) == n->path) return n;
    if (!n->parent) return n;
    n = n->parent;
  }
}

int CountNodes(ProofState& proof, ProofNode* node) {
  if (!node) return 0;
  int result = 1;
  for (int i = 1; i <= FollowedPremises(*node); ++i) result += CountNodes(proof, node->premises[i]);
  // Only a count from the root updates and shows the step count; counting a smaller subtree
  // changes nothing.
  if (node == proof.Root) {
    proof.StepCount = result;
    ShowStepCount(proof);
  }
  return result;
}

}  // namespace tree
