// Drawing the proof tree on the screen from the columns of the last layout.
#include "tree/draw.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "console/cp437.hpp"
#include "console/screen.hpp"
#include "shell/globals.hpp"
#include "shell/writer.hpp"
#include "tree/layout.hpp"

namespace tree {
namespace {

int TextColorOf(const ProofNode& node) {
  return node.proved ? shell::kBlack : shell::kBlue;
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
  shell::WriteClipped(visible, from, y);
}

}  // namespace

void DrawNodeText(const ProofNode& node, int x, int y, int bg) {
  console::TextColor(TextColorOf(node));
  console::TextBackground(bg);
  if (&node == shell::Root) x = node.column;
  shell::WriteClipped(node.text, x, y);
}

void DrawSubtree(const ProofNode& node, int x, int y, bool erase) {
  if (node.premiseCount == 0 && !node.proved) return;
  console::TextColor(TextColorOf(node));
  console::TextBackground(shell::kLightGrey);
  const BarSpan bar =
      &node == shell::Root ? BarSpan{1, 80} : BarColumns(node, x, shell::ViewDepthLimit);
  // A node on the top row of the tree area has its bar on the message row: leave that row alone.
  if (y - 1 >= shell::TreeTop) WriteBar(node, bar, y - 1, erase);
  if (Depth(node) >= shell::ViewDepthLimit || y - 2 < shell::TreeTop) return;
  const int n = LinkedPremises(node);
  for (int k = 1; k <= n; ++k) {
    const ProofNode& premise = *node.premises[k];
    console::TextColor(TextColorOf(premise));
    if (erase)
      shell::WriteClipped(Text<80>::Repeat(' ', premise.text.Length()), x + premise.column, y - 2);
    else
      shell::WriteClipped(premise.text, x + premise.column, y - 2);
  }
  for (int k = 1; k <= n; ++k) {
    const ProofNode& premise = *node.premises[k];
    DrawSubtree(premise, x + premise.column, y - 2, erase);
  }
}

void RedrawTree() {
  ProofNode* root = shell::Root;
  if (!root || !shell::Current) return;
  ComputeView();
  DrawNodeText(*root, root->column, 25, shell::kLightGrey);
  const int barColor = TextColorOf(*root);
  if (shell::ViewBase != root) {
    shell::FillRow(Text<80>(":::  "), 24, barColor, shell::kLightGrey);
  } else if (!(root->ruleName == "**")) {
    shell::FillRow(Text<80>::Of(cp437::kBar), 24, barColor, shell::kLightGrey);
    shell::WriteClipped(root->ruleName, 79, 24);
  }
  shell::ClearRows(shell::TreeTop, 23, shell::kLightGrey);
  if (shell::ViewBase != root)
    DrawNodeText(*shell::ViewBase, shell::ViewBaseX, shell::ViewBaseY, shell::kLightGrey);
  DrawSubtree(*shell::ViewBase, shell::ViewBaseX, shell::ViewBaseY, false);
  char number[16];
  std::snprintf(number, sizeof number, "%2d", shell::TaskNumber);
  shell::WriteAt(Text<80>(number), 1, 24, 2, shell::kBlue, shell::kGreen);
  CountNodes(root);
  DrawNodeText(*shell::Current, shell::CurrentX, shell::CurrentY, shell::kGreen);
}

void ShowStepCount() {
  console::GotoXY(3, 24);
  console::TextColor(shell::kBlue);
  console::TextBackground(shell::kLightGrey);
  console::Write(std::to_string(shell::StepCount));
  if (shell::HasReference) {
    console::Write("/");
    console::Write(shell::ReferenceText);
  }
  console::WriteChar(cp437::kBar);
  console::WriteChar(cp437::kBar);
}

}  // namespace tree
