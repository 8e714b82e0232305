// The printout: the canvas of 80-column strips in the scratch file, the drawing of the tree on
// it, the pages copied out of it, and the scratch file gone on every way out.
#include "tasks/printing.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/errors.hpp"
#include "console/files.hpp"
#include "harness/session.hpp"
#include "harness/spooler.hpp"
#include "tree/fixture.hpp"
#include "tree/node.hpp"

namespace {

using harness::Cp;
using harness::T;
using namespace tasks;
using tree::ProofNode;

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("turnstile-print-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    console::SetFileFolder(folder_);
  }
  void TearDown() override {
    console::SetFileFolder({});
    std::filesystem::remove_all(folder_);
  }

  ProofNode* Root(std::string_view utf8) { return treetest::NewRoot(proof, utf8); }
  void Apply(ProofNode* node, std::string_view rule,
             std::initializer_list<std::string_view> premises) {
    treetest::Apply(proof, node, rule, premises);
  }
  static void Close(ProofNode* node, std::string_view rule = "Ax") { treetest::Close(node, rule); }
  // The names of the folder, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The section of one strip: its rows (UTF-8) padded to 80 columns between the margins.
  static std::string Strip(const std::vector<std::string>& rows) {
    std::string out = std::string(54, '-') + "\r\n\r\n\r\n\r\n";
    for (const std::string& row : rows) {
      std::string bytes = Cp(row);
      out += bytes + std::string(80 - bytes.size(), ' ') + "\r\n";
    }
    return out + "\r\n\r\n\r\n";
  }
  // Row y of every strip of a printout, the strips side by side.
  static std::string WholeRow(const std::string& pages, int rows, int strips, int y) {
    const size_t stripBytes = 56 + 3 * 2 + static_cast<size_t>(rows) * 82 + 3 * 2;
    std::string row;
    for (int k = 0; k < strips; ++k)
      row += pages.substr(k * stripBytes + 62 + static_cast<size_t>(y - 1) * 82, 80);
    return row;
  }

  std::filesystem::path folder_;
  tree::ProofState proof;
};

TEST_F(PrintingTest, AProofIsDrawnWithDashedBarsAndRuleNames) {
  ProofNode* root = Root("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  Close(root->premises[1]);
  Close(root->premises[2], "A=");
  root->proved = true;
  EXPECT_EQ(Printout(*root), Strip({
                                 "---Ax  ---A=",
                                 "A,B├A  A,B├B",
                                 "----------├&",
                                 "  A,B├A&B",
                             }));
}

TEST_F(PrintingTest, OneOpenNodeStandsAloneOnRowTwo) {
  EXPECT_EQ(Printout(*Root("A├A")), Strip({"", "A├A"}));
}

TEST_F(PrintingTest, ADrawingOf80ColumnsTakesASecondBlankStrip) {
  EXPECT_EQ(Printout(*Root(std::string(78, 'A') + "├")), Strip({"", std::string(78, 'A') + "├"}));
  const std::string wide = std::string(79, 'A') + "├";
  EXPECT_EQ(Printout(*Root(wide)), Strip({"", wide}) + Strip({"", ""}));
}

TEST_F(PrintingTest, TextsAndBarsAcrossAStripBoundaryAreSplit) {
  const std::string a(45, 'a'), b(45, 'b');
  ProofNode* root = Root("C├C");
  Apply(root, "&├", {"C├" + a, "C├" + b});
  Close(root->premises[1]);
  Close(root->premises[2]);
  root->proved = true;
  const std::string pages = Printout(*root);
  // 96 columns: the premises start at columns 1 and 50, the root at 47.
  ASSERT_EQ(pages.size(), 2 * (62 + 4 * 82 + 6));
  EXPECT_EQ(WholeRow(pages, 4, 2, 1),
            std::string(45, '-') + "Ax  " + std::string(45, '-') + "Ax" + std::string(64, ' '));
  EXPECT_EQ(WholeRow(pages, 4, 2, 2), Cp("C├" + a + "  C├" + b) + std::string(64, ' '));
  EXPECT_EQ(WholeRow(pages, 4, 2, 3), std::string(94, '-') + Cp("&├") + std::string(64, ' '));
  EXPECT_EQ(WholeRow(pages, 4, 2, 4), std::string(46, ' ') + Cp("C├C") + std::string(111, ' '));
}

TEST_F(PrintingTest, PutTextKeepsWhatIsDrawnAroundIt) {
  PrintCanvas canvas;
  OpenCanvas(canvas, 2, 3);
  PutText(canvas, "Y", 3, 1);
  PutText(canvas, "X", 190, 1);
  PutText(canvas, std::string(100, 'z'), 78, 1);  // strips 0, 1 and 2
  PutText(canvas, "q", 161, 2);
  EXPECT_EQ(CanvasRow(canvas, 1, 0), "  Y" + std::string(74, ' ') + "zzz");
  EXPECT_EQ(CanvasRow(canvas, 1, 1), std::string(80, 'z'));
  EXPECT_EQ(CanvasRow(canvas, 1, 2),
            std::string(17, 'z') + std::string(12, ' ') + "X" + std::string(50, ' '));
  EXPECT_EQ(CanvasRow(canvas, 2, 2), "q" + std::string(79, ' '));
  // Nothing outside the canvas is drawn, and nothing reaches the spare record.
  PutText(canvas, "outside", 1, 0);
  PutText(canvas, "outside", 1, 3);
  PutText(canvas, "hidden", 241, 1);
  PutText(canvas, "--left", -1, 2);
  EXPECT_EQ(CanvasRow(canvas, 2, 0), "left" + std::string(76, ' '));

  // The scratch file itself: record 0 spare, then row by row, strip by strip, each record a
  // length byte and 80 characters.
  EXPECT_EQ(console::ReadRecord(canvas.file, 0), "\x50" + std::string(80, ' '));
  EXPECT_EQ(console::ReadRecord(canvas.file, RecordOf(canvas, 1, 1)),
            "\x50" + std::string(80, 'z'));
  EXPECT_EQ(RecordOf(canvas, 2, 2), 6);
  EXPECT_EQ(console::ReadRecord(canvas.file, 6).substr(0, 2), "\x50q");
  EXPECT_THROW(console::ReadRecord(canvas.file, 7), console::IoError);
}

TEST_F(PrintingTest, OldSymbolBytesArePrintedAsTheNotation) {
  EXPECT_EQ(PrintableText("A\x1A"
                          "B\x10"
                          "C\x1B\x11"),
            "A\xAF"
            "B\xC3"
            "C\x1B\x11");
  EXPECT_EQ(Printout(*Root("A\x1A"
                           "B\x10"
                           "A")),
            Strip({"", "A»B├A"}));
}

// A chain of depth levels above the root, each node the one premise of the one below.
ProofNode* Chain(tree::ProofState& proof, ProofNode* root, int depth) {
  ProofNode* node = root;
  for (int level = 1; level <= depth; ++level) {
    node->ruleName = T("W├");
    node->premiseCount = 1;
    node = tree::NewPremise(proof, *node, 1, T("A├A"));
  }
  return node;
}

TEST_F(PrintingTest, ProofsDeeperThan30LevelsEndInAMarkedBar) {
  ProofNode* root = Root("A├A");
  Chain(proof, root, 33);
  const std::string pages = Printout(*root);
  std::vector<std::string> rows(62, "");
  rows[0] = ":W├";  // the node at level 30 goes on above
  for (int level = 0; level <= 30; ++level) {
    rows[61 - 2 * level] = "A├A";
    if (level < 30) rows[60 - 2 * level] = "-W├";
  }
  EXPECT_EQ(pages, Strip(rows));
  // The columns of the screen's last layout are kept.
  for (ProofNode* n = root; n; n = n->premiseCount ? n->premises[1] : nullptr) n->column = 7;
  Printout(*root);
  for (ProofNode* n = root; n; n = n->premiseCount ? n->premises[1] : nullptr)
    EXPECT_EQ(n->column, 7);
}

// While the printout is made the folder holds nothing new, so a kill at any moment leaves no
// scratch file behind; the student's own "PILT.ABI" (a file or a link) is never touched.
TEST_F(PrintingTest, TheScratchFileIsNoFileOfTheFolder) {
  ProofNode* root = Root("A├A");
  harness::WriteBytes(folder_ / kScratchFileName, "the student's own");
  const std::vector<std::string> before = Names();
  bool delivered = false;
  EXPECT_THROW(PrintTree(*root,
                         [&](const std::string& pages) {
                           delivered = true;
                           EXPECT_EQ(Names(), before);
                           EXPECT_EQ(pages, Strip({"", "A├A"}));
                           throw console::IoError("PROOF.PLT", "No space left on device");
                         }),
               console::IoError);
  EXPECT_TRUE(delivered);
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(harness::ReadBytes(folder_ / kScratchFileName), "the student's own");
  std::filesystem::remove(folder_ / kScratchFileName);
  std::filesystem::create_symlink(folder_ / "elsewhere", folder_ / kScratchFileName);
  EXPECT_EQ(Printout(*root), Strip({"", "A├A"}));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere"));
}

TEST_F(PrintingTest, APrintoutFileHoldsThePagesInCodePage437) {
  ProofNode* root = Root("A├A");
  Close(root);
  const TypedFileName name = PrintFileName("printout12345");
  ASSERT_EQ(name.status, FileNameStatus::kOk);
  EXPECT_EQ(name.name, "printout12.PLT");
  PrintToFile(*root, name.name);
  std::string bytes;
  ASSERT_TRUE(console::ReadWholeFile(name.name, bytes));
  EXPECT_EQ(bytes, Strip({"-Ax", "A├A"}));
  EXPECT_EQ(Names(), std::vector<std::string>{"printout12.PLT"});
  EXPECT_EQ(PrintFileName("../x").status, FileNameStatus::kRefused);
  EXPECT_EQ(PrintFileName("").status, FileNameStatus::kEmpty);
}

}  // namespace
