// Moving the current node through the proof tree.
#include "tree/navigate.hpp"

#include "console/keys.hpp"
#include "rules/axioms.hpp"
#include "tree/draw.hpp"
#include "tree/node.hpp"
#include "ui/regions.hpp"

namespace tree {
namespace {

// The node an arrow key leads to from the current node, or empty when there is none.
ProofNode* TargetOf(const ProofNode& current, base::Byte scanCode) {
  // Handled before the parent test, since the root has premises but no parent.
  if (scanCode == console::kScanUp)
    return LinkedPremises(current) > 0 ? current.premises[1] : nullptr;
  if (!current.parent) return nullptr;
  const ProofNode& parent = *current.parent;
  const int i = PositionAmongPremises(current);
  if (scanCode == console::kScanDown) return current.parent;
  if (scanCode == console::kScanLeft)
    return i > 1 && i - 1 <= LinkedPremises(parent) ? parent.premises[i - 1] : nullptr;
  // The lower bound keeps a position of 0 from leading to premise 1.
  if (scanCode == console::kScanRight)
    return i >= 1 && i < LinkedPremises(parent) ? parent.premises[i + 1] : nullptr;
  return nullptr;
}

void AppendInReadingOrder(ProofNode* node, std::vector<ProofNode*>& order) {
  order.push_back(node);
  for (int k = 1; k <= LinkedPremises(*node); ++k) AppendInReadingOrder(node->premises[k], order);
}

}  // namespace

void MoveCursor(ProofState& proof, base::Byte scanCode) {
  ProofNode* current = proof.Current;
  if (!current || !proof.Root) return;
  ProofNode* target = TargetOf(*current, scanCode);
  if (!target) return;

  // The old mark has to be removed while CurrentX and CurrentY still belong to the old node.
  DrawNodeText(proof, *current, proof.CurrentX, proof.CurrentY, ui::kLightGrey);
  if (scanCode == console::kScanUp) {
    proof.CurrentX += target->column;
    proof.CurrentY -= 2;
  } else if (scanCode == console::kScanDown) {
    proof.CurrentX -= current->column;
    proof.CurrentY += 2;
  } else {
    // Neighbours share a conclusion, so only the difference of their columns counts: from column
    // -2 to 5, the text at 30 gives way to one at 37.
    proof.CurrentX += target->column - current->column;
  }
  proof.Current = target;

  const int length = target->text.Length();
  // A view base other than the root counts as out of view, so stepping down onto it redraws the
  // tree and brings in what lies below. RedrawTree computes the cursor's place afresh, so values
  // beyond the screen do not last.
  const bool inView = (target != proof.ViewBase || target == proof.Root) && proof.CurrentX >= 1 &&
                      proof.CurrentX + length - 1 <= 80 && Depth(*target) <= proof.ViewDepthLimit &&
                      proof.CurrentY >= ui::TreeTop;
  if (inView)
    DrawNodeText(proof, *target, proof.CurrentX, proof.CurrentY, ui::kGreen);
  else
    RedrawTree(proof);
}

std::vector<ProofNode*> ReadingOrder(ProofNode* root) {
  std::vector<ProofNode*> order;
  if (root) AppendInReadingOrder(root, order);
  return order;
}

bool IsOpenSequent(const ProofNode& node) {
  // Goes by the premises actually linked, not by premiseCount, so a node whose premises are
  // missing counts as open unless it is an axiom.
  return LinkedPremises(node) == 0 && !rules::IsAxiomName(node.ruleName);
}

ProofNode* NextOpenSequent(ProofNode* root, const ProofNode* after) {
  const std::vector<ProofNode*> order = ReadingOrder(root);
  const size_t n = order.size();
  size_t start = 0;
  // A node that is empty or not in the tree leaves start at 0, the beginning of the order.
  for (size_t i = 0; i < n; ++i)
    if (order[i] == after) start = i + 1;
  for (size_t k = 0; k < n; ++k) {
    // With five nodes and after at index 3, the order tried is 4, 0, 1, 2, 3, so the node itself
    // comes last. An empty tree never gets here, so n is not 0.
    ProofNode* node = order[(start + k) % n];
    if (IsOpenSequent(*node)) return node;
  }
  return nullptr;
}

ProofNode* NodeAtPath(ProofNode* root, const base::Text<40>& path) {
  ProofNode* node = root;
  for (int i = 1; node && i <= path.Length(); ++i) {
    const int k = path[i] - '0';
    // Path "21" leads to the root's second premise and then to that one's first; an empty path
    // gives the root itself.
    node = k >= 1 && k <= LinkedPremises(*node) ? node->premises[k] : nullptr;
  }
  return node;
}

void MakeCurrent(ProofState& proof, ProofNode& node) {
  // The screen place need not be set here, because RedrawTree works it out from Current. The node
  // must hang in this proof's tree.
  proof.Current = &node;
  RedrawTree(proof);
}

}  // namespace tree
