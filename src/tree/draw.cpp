// Drawing the proof tree on the screen from the columns of the last layout.
#include "tree/draw.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/cp437.hpp"
#include "console/screen.hpp"
#include "tree/layout.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace tree {
namespace {

int TextColorOf(const ProofNode& node) {
  return node.proved ? ui::kBlack : ui::kBlue;
}

// Writes the bar from column start to end (bar characters, then the rule name) on row y, in the
// current colours, only the part inside columns 1-80. A wide tree's bar can be longer than any
// text, so it is cut to the screen before it is put together.
void WriteBar(const ProofNode& node, BarSpan bar, int y, bool erase) {
  const int bars = std::max(0, bar.end - bar.start - 1);
  const Text<2> name = erase ? Text<2>::Repeat(' ', node.ruleName.Length()) : node.ruleName;
  const int last = bar.start + bars + name.Length() - 1;
  const int from = std::max(1, bar.start);
  const int to = std::min(80, last);
  if (from > to) return;
  Text<80> visible;
  for (int col = from; col <= to; ++col) {
    int i = col - bar.start;  // 0-based place in the whole bar
    visible.Append(i < bars ? (erase ? ' ' : cp437::kBar) : name[i - bars + 1]);
  }
  ui::WriteClipped(visible, from, y);
}

}  // namespace

void DrawNodeText(const ProofState& proof, const ProofNode& node, int x, int y, int bg) {
  console::TextColor(TextColorOf(node));
  console::TextBackground(bg);
  if (&node == proof.Root) x = node.column;
  ui::WriteClipped(node.text, x, y);
}

void DrawSubtree(const ProofState& proof, const ProofNode& node, int x, int y, bool erase) {
  if (node.premiseCount == 0 && !node.proved) return;
  console::TextColor(TextColorOf(node));
  console::TextBackground(ui::kLightGrey);
  const BarSpan bar =
      &node == proof.Root ? BarSpan{1, 80} : BarColumns(node, x, proof.ViewDepthLimit);
  // A node on the top row of the tree area has its bar on the message row: leave that row alone.
  if (y - 1 >= ui::TreeTop) WriteBar(node, bar, y - 1, erase);
  if (Depth(node) >= proof.ViewDepthLimit || y - 2 < ui::TreeTop) return;
  const int n = LinkedPremises(node);
  for (int k = 1; k <= n; ++k) {
    const ProofNode& premise = *node.premises[k];
    console::TextColor(TextColorOf(premise));
    if (erase)
      ui::WriteClipped(Text<80>::Repeat(' ', premise.text.Length()), x + premise.column, y - 2);
    else
      ui::WriteClipped(premise.text, x + premise.column, y - 2);
  }
  for (int k = 1; k <= n; ++k) {
    const ProofNode& premise = *node.premises[k];
    DrawSubtree(proof, premise, x + premise.column, y - 2, erase);
  }
}

void RedrawTree(ProofState& proof) {
  ProofNode* root = proof.Root;
  if (!root || !proof.Current) return;
  ComputeView(proof);
  DrawNodeText(proof, *root, root->column, 25, ui::kLightGrey);
  const int barColor = TextColorOf(*root);
  if (proof.ViewBase != root) {
    ui::FillRow(Text<80>(":::  "), 24, barColor, ui::kLightGrey);
  } else if (!(root->ruleName == "**")) {
    ui::FillRow(Text<80>::Of(cp437::kBar), 24, barColor, ui::kLightGrey);
    ui::WriteClipped(root->ruleName, 79, 24);
  }
  ui::ClearRows(ui::TreeTop, 23, ui::kLightGrey);
  if (proof.ViewBase != root)
    DrawNodeText(proof, *proof.ViewBase, proof.ViewBaseX, proof.ViewBaseY, ui::kLightGrey);
  DrawSubtree(proof, *proof.ViewBase, proof.ViewBaseX, proof.ViewBaseY, false);
  char number[16];
  std::snprintf(number, sizeof number, "%2d", proof.bar.taskNumber);
  ui::WriteAt(Text<80>(number), 1, 24, 2, ui::kBlue, ui::kGreen);
  CountNodes(proof, root);
  DrawNodeText(proof, *proof.Current, proof.CurrentX, proof.CurrentY, ui::kGreen);
}

void ShowStepCount(const ProofState& proof) {
  console::GotoXY(3, 24);
  console::TextColor(ui::kBlue);
  console::TextBackground(ui::kLightGrey);
  console::Write(std::to_string(proof.StepCount));
  if (proof.bar.hasReference) {
    console::Write("/");
    console::Write(proof.bar.reference);
  }
  console::WriteChar(cp437::kBar);
  console::WriteChar(cp437::kBar);
}

}  // namespace tree
