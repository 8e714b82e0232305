// Moving the current node through the proof tree.
#include "tree/navigate.hpp"

#include "console/keys.hpp"
#include "shell/globals.hpp"
#include "tree/draw.hpp"
#include "tree/node.hpp"

namespace tree {
namespace {

// The node an arrow key leads to from the current node, or empty when there is none.
ProofNode* TargetOf(const ProofNode& current, console::Byte scanCode) {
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

void MoveCursor(console::Byte scanCode) {
  ProofNode* current = shell::Current;
  if (!current || !shell::Root) return;
  ProofNode* target = TargetOf(*current, scanCode);
  if (!target) return;

  DrawNodeText(*current, shell::CurrentX, shell::CurrentY, shell::kLightGrey);
  if (scanCode == console::kScanUp) {
    shell::CurrentX += target->column;
    shell::CurrentY -= 2;
  } else if (scanCode == console::kScanDown) {
    shell::CurrentX -= current->column;
    shell::CurrentY += 2;
  } else {
    shell::CurrentX += target->column - current->column;
  }
  shell::Current = target;

  const int length = target->text.Length();
  const bool inView = (target != shell::ViewBase || target == shell::Root) &&
                      shell::CurrentX >= 1 && shell::CurrentX + length - 1 <= 80 &&
                      Depth(*target) <= shell::ViewDepthLimit && shell::CurrentY >= shell::TreeTop;
  if (inView)
    DrawNodeText(*target, shell::CurrentX, shell::CurrentY, shell::kGreen);
  else
    RedrawTree();
}

}  // namespace tree
