// Moving the current node through the proof tree.
#include "tree/navigate.hpp"

#include "console/keys.hpp"
#include "tree/draw.hpp"
#include "tree/node.hpp"
#include "ui/regions.hpp"

namespace tree {
namespace {

// The node an arrow key leads to from the current node, or empty when there is none.
ProofNode* TargetOf(const ProofNode& current, base::Byte scanCode) {
  if (scanCode == console::kScanUp)
    return LinkedPremises(current) > 0 ? current.premises[1] : nullptr;
  if (!current.parent) return nullptr;
  const ProofNode& parent = *current.parent;
  const int i = PositionAmongPremises(current);
  if (scanCode == console::kScanDown) return current.parent;
  if (scanCode == console::kScanLeft)
    return i > 1 && i - 1 <= LinkedPremises(parent) ? parent.premises[i - 1] : nullptr;
  if (scanCode == console::kScanRight)
    return i >= 1 && i < LinkedPremises(parent) ? parent.premises[i + 1] : nullptr;
  return nullptr;
}

}  // namespace

void MoveCursor(base::Byte scanCode) {
  ProofNode* current = Proof.Current;
  if (!current || !Proof.Root) return;
  ProofNode* target = TargetOf(*current, scanCode);
  if (!target) return;

  DrawNodeText(*current, Proof.CurrentX, Proof.CurrentY, ui::kLightGrey);
  if (scanCode == console::kScanUp) {
    Proof.CurrentX += target->column;
    Proof.CurrentY -= 2;
  } else if (scanCode == console::kScanDown) {
    Proof.CurrentX -= current->column;
    Proof.CurrentY += 2;
  } else {
    Proof.CurrentX += target->column - current->column;
  }
  Proof.Current = target;

  const int length = target->text.Length();
  const bool inView = (target != Proof.ViewBase || target == Proof.Root) && Proof.CurrentX >= 1 &&
                      Proof.CurrentX + length - 1 <= 80 && Depth(*target) <= Proof.ViewDepthLimit &&
                      Proof.CurrentY >= ui::TreeTop;
  if (inView)
    DrawNodeText(*target, Proof.CurrentX, Proof.CurrentY, ui::kGreen);
  else
    RedrawTree();
}

}  // namespace tree
