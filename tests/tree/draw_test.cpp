/*
 * Builds small proof trees, draws them with RedrawTree and reads characters and colours back from
 * a screen of 80 columns and 25 rows. The root's text stands on row 25, and each level above takes
 * two rows, one for a bar and one for the premises. Expected positions are worked out by hand from
 * text widths, with two blanks between neighbouring premises. In the colour strings, background 2
 * marks the current node and 7 is the empty area, while foreground 1 is open and 0 is proved.
 */
#include "tree/draw.hpp"

#include "tree/fixture.hpp"
#include "tree/layout.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace {

using namespace tree;
using treetest::TreeTest;

class DrawTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    // Comes after the base set-up and gives untouched cells a known state: blanks on background 7.
    ui::ClearRows(ui::CommandRow, 25, ui::kLightGrey);
  }
  // The bar character takes several bytes in UTF-8, so the fill constructor of std::string cannot
  // repeat it.
  static std::string Bars(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "═";
    return s;
  }
  // One digit per cell, both ends included, so a whole stretch compares as one string. This works
  // for colours 0 to 9.
  static std::string Backgrounds(int y, int x1, int x2) {
    std::string s;
    for (int x = x1; x <= x2; ++x) s += static_cast<char>('0' + CellAt(x, y).bg);
    return s;
  }
  static std::string Foregrounds(int y, int x1, int x2) {
    std::string s;
    for (int x = x1; x <= x2; ++x) s += static_cast<char>('0' + CellAt(x, y).fg);
    return s;
  }
};

TEST_F(DrawTest, ARuleStepIsDrawnWithItsBarAcrossTheBottomRows) {
  ProofNode* root = MakeRootNode("├A&B");
  Apply(root, "├&", {"├A", "├B"});
  proof.bar.taskNumber = 7;
  RedrawTree(proof);
  // Premises placed from column 40 - 4 div 2 = 38: at 38 - 1 and 38 + 3.
  EXPECT_EQ(RowText(23), std::string(36, ' ') + "├A  ├B" + std::string(38, ' '));
  // Task number 7 in two columns, step count 3, 75 bar cells and the two-cell rule name add up to
  // 80.
  EXPECT_EQ(RowText(24), " 73" + Bars(75) + "├&");
  EXPECT_EQ(RowText(25), std::string(38, ' ') + "├A&B" + std::string(38, ' '));
  EXPECT_EQ(RowText(22), std::string(80, ' '));  // open leaves have no bar
  EXPECT_EQ(Backgrounds(24, 1, 4), "2277");
  EXPECT_EQ(Foregrounds(24, 1, 80), std::string(80, '1'));
  EXPECT_EQ(Backgrounds(25, 38, 43), "722227");  // the current node is marked
  EXPECT_EQ(Backgrounds(23, 37, 42), "777777");
  // The root and its two premises: the count covers every node, open ones included.
  EXPECT_EQ(proof.StepCount, 3);
  EXPECT_EQ(proof.ViewBase, root);
}

TEST_F(DrawTest, AnAxiomHasABarOverItsTextAndProvedNodesAreBlack) {
  ProofNode* root = MakeRootNode("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  Close(root->premises[1]);
  RedrawTree(proof);
  // Placed from 37: premises at 37 - 2 and 37 + 5; the root's text at (80 - 7) div 2 + 1 = 37.
  EXPECT_EQ(Cells(35, 39, 22), "═══Ax");
  EXPECT_EQ(Foregrounds(22, 35, 39), "00000");
  EXPECT_EQ(Foregrounds(23, 35, 39), "00000");
  EXPECT_EQ(Cells(42, 46, 22), "     ");  // the open premise has no bar
  EXPECT_EQ(Foregrounds(23, 42, 46), "11111");
  EXPECT_EQ(Cells(35, 46, 23), "A,B├A  A,B├B");

  Close(root->premises[2], "A=");
  // Set by hand, so that the root's own text and bar can be checked in the proved colour.
  root->proved = true;
  RedrawTree(proof);
  EXPECT_EQ(Cells(42, 46, 22), "═══A=");
  // All black but the task number and the step count.
  EXPECT_EQ(Foregrounds(24, 1, 80), "11111" + std::string(75, '0'));
  EXPECT_EQ(Foregrounds(25, 37, 43), "0000000");
}

TEST_F(DrawTest, ARowOfDotsStandsForTheTreeBelowTheView) {
  ProofNode* node = MakeRootNode("├A");
  for (int d = 1; d <= 12; ++d) {
    Apply(node, "¬-", {"├A"});
    node = node->premises[1];
  }
  proof.Current = proof.Root->premises[1]->premises[1]->premises[1];
  proof.bar.taskNumber = 12;
  RedrawTree(proof);
  // The current node is at depth 3 and the view base at depth 2, on row 23. Five levels higher is
  // row 23 - 2 * 5 = 13.
  ASSERT_EQ(proof.ViewBase, proof.Current->parent);
  std::string dots;
  for (int i = 0; i < 16; ++i) dots += ":::  ";
  // Sixteen groups of five cells fill the 80 columns; task number 12, step count 13 and two bar
  // cells replace the first six.
  EXPECT_EQ(RowText(24), "1213══" + dots.substr(6));
  EXPECT_EQ(Cells(40, 41, 25), "├A");  // the root stays at its own column
  EXPECT_EQ(Cells(39, 40, 23), "├A");  // the view base, at 40 - 2 div 2
  EXPECT_EQ(Cells(39, 40, 22), "¬-");
  EXPECT_EQ(Backgrounds(21, 39, 40), "22");
  EXPECT_EQ(Cells(39, 40, 13), "├A");  // five levels above the view base
  EXPECT_EQ(Cells(39, 40, 12), "¬-");
  EXPECT_EQ(RowText(11), std::string(80, ' '));
}

TEST_F(DrawTest, ErasingBlanksEverythingAboveButTheNodesOwnText) {
  ProofNode* root = MakeRootNode("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  Close(root->premises[1]);
  Apply(root->premises[2], "S+", {"B├B"});
  RedrawTree(proof);
  // Makes sure that something stands two levels up, or the blank rows below would prove nothing.
  ASSERT_EQ(Cells(43, 45, 21), "B├B");
  // The root is the current node here, so the current position is also the root's.
  DrawSubtree(proof, *root, proof.CurrentX, proof.CurrentY, true);
  for (int y = 11; y <= 24; ++y) EXPECT_EQ(RowText(y), std::string(80, ' ')) << y;
  EXPECT_EQ(Backgrounds(22, 1, 80), std::string(80, '7'));
  EXPECT_EQ(Cells(37, 43, 25), "A,B├A&B");
}

TEST_F(DrawTest, TheDrawingMovesSoThatTheCurrentNodeIsInside) {
  ProofNode* root = MakeRootNode("├A");
  Apply(root, "xx", {Letters(50, 'a'), Letters(50, 'A'), Letters(50, 'a')});
  proof.Current = root->premises[2];
  RedrawTree(proof);
  // Premise columns -76, -24 and 28 from the view base at 39.
  EXPECT_EQ(Cells(15, 64, 23), Letters(50, 'A'));
  EXPECT_EQ(Backgrounds(23, 14, 65), "7" + std::string(50, '2') + "7");
  // Moved right by 39, the middle premise starts at 15 and the first at -37. Column 1 therefore
  // shows the first one's letter at index 38.
  EXPECT_EQ(Cells(1, 12, 23), Letters(50).substr(38));
  proof.Current = root->premises[3];
  RedrawTree(proof);
  // At the previous offset the third premise would start at 28 + 39 = 67 and run off the screen.
  // It now ends at column 80, which puts the middle one at -21, visible from index 22.
  EXPECT_EQ(Cells(31, 80, 23), Letters(50));
  EXPECT_EQ(Backgrounds(23, 31, 80), std::string(50, '2'));
  EXPECT_EQ(Cells(1, 28, 23), Letters(50, 'A').substr(22));
  EXPECT_EQ(Cells(40, 41, 25), "├A");  // the root's text keeps its column
  EXPECT_EQ(Backgrounds(25, 40, 41), "77");
  proof.Current = root->premises[1];
  RedrawTree(proof);
  EXPECT_EQ(Cells(1, 50, 23), Letters(50));
  EXPECT_EQ(Backgrounds(23, 1, 51), std::string(50, '2') + "7");
}

TEST_F(DrawTest, TheStepCountShowsTheReferenceLength) {
  MakeRootNode("├A");
  proof.bar.hasReference = true;
  proof.bar.reference = base::Text<3>("5");
  RedrawTree(proof);
  // Task number 0 in two columns, step count 1, then the reference 5 after a slash; two bar cells
  // fill the field to seven.
  EXPECT_EQ(Cells(1, 7, 24), " 01/5══");
  EXPECT_EQ(Cells(8, 80, 24), std::string(73, ' '));  // an open root has no bar
  EXPECT_EQ(Backgrounds(25, 40, 41), "22");
}

TEST_F(DrawTest, NothingIsDrawnOutsideTheTreeArea) {
  // The view is based on the root and reaches depth 7 on row 11; the axiom bar there would
  // stand on the message row.
  ProofNode* root = MakeRootNode("├A");
  Apply(root, "├&", {"├A", "├B"});
  ProofNode* n = root->premises[1];
  for (int d = 2; d <= 7; ++d) {
    Apply(n, "¬-", {"├A"});
    n = n->premises[1];
  }
  Close(n);
  ProofNode* m = root->premises[2];
  for (int d = 2; d <= 3; ++d) {
    Apply(m, "¬-", {"├B"});
    m = m->premises[1];
  }
  proof.Current = m;
  // Written before the redraw on background 0, so that any cell the tree drawing touched would
  // show.
  ui::WriteAt(base::Text<80>("message"), 1, ui::MessageRow, 80, 9, 0);
  RedrawTree(proof);
  ASSERT_EQ(proof.ViewBase, root);
  ASSERT_EQ(proof.ViewDepthLimit, 7);
  EXPECT_EQ(RowText(11).find("├A") != std::string::npos, true);
  EXPECT_EQ(RowText(ui::MessageRow).substr(0, 8), "message ");
  EXPECT_EQ(Backgrounds(ui::MessageRow, 1, 80), std::string(80, '0'));
}

TEST_F(DrawTest, ANodeAtTheDeepestDrawnLevelHasItsBarOverItsOwnText) {
  ProofNode* node = MakeRootNode("├A");
  for (int d = 1; d <= 7; ++d) {
    Apply(node, "¬-", {d == 7 ? Letters(30) : "├AAAA"});
    node = node->premises[1];
  }
  // A value the layout would replace; finding it unchanged at the end shows that the node was left
  // alone.
  node->column = -20;  // never laid out in this view
  RedrawTree(proof);
  ASSERT_EQ(proof.ViewDepthLimit, 6);
  // The bar is five cells wide, like "├AAAA" below it, and not 30 like the premise that is not
  // drawn. Depth 6 has its text on row 13 and its bar on row 12.
  EXPECT_EQ(RowText(12), std::string(37, ' ') + "═══¬-" + std::string(38, ' '));
  EXPECT_EQ(RowText(11), std::string(80, ' '));
  EXPECT_EQ(node->column, -20);
}

}  // namespace
