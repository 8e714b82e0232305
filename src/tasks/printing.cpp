/*
 * Draws a proof tree as text on a canvas of fixed-size file records and reads the canvas back as
 * pages. PrintTree runs the whole course: it notes the tree's columns, lays the tree out anew,
 * opens a canvas of the size found, draws from the root upwards and hands the finished pages to a
 * callback. The functions for a string, a file and the printer differ just in that callback.
 * Drawing relies on the columns the layout has left in the nodes, so the layout has to come first
 * and with the same depth limit.
 */
#include "tasks/printing.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/cp437.hpp"
#include "console/files.hpp"
#include "tree/layout.hpp"

namespace tasks {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kRecordSize = 1 + kStripWidth;  // a length byte and the characters
constexpr int kPageRuleLength = 54;
constexpr int kPageMarginLines = 3;
constexpr base::Byte kOldImplies = 0x1A;
constexpr base::Byte kOldTurnstile = 0x10;

std::string BlankRecord() {
  std::string record(kRecordSize, ' ');
  record[0] = static_cast<char>(kStripWidth);
  return record;
}

// The printout lays the tree out at its own depth limit; the screen's columns come back when
// the printout is done, so that moving through the tree keeps finding the nodes it shows.
struct KeptColumns {
  // Plain pointers into the tree: the nodes must stay alive and in place until the destructor has
  // written their columns back.
  std::vector<std::pair<tree::ProofNode*, std::int16_t>> columns;

  explicit KeptColumns(tree::ProofNode& root) { Keep(root); }
  ~KeptColumns() {
    for (auto& [node, column] : columns) node->column = column;
  }
  void Keep(tree::ProofNode& node) {
    columns.emplace_back(&node, node.column);
    for (int k = 1; k <= tree::LinkedPremises(node); ++k) Keep(*node.premises[k]);
  }
};

}  // namespace

void OpenCanvas(PrintCanvas& canvas, int rows, int strips) {
  canvas.rows = rows;
  canvas.strips = strips;
  canvas.file = console::CreateScratchRecordFile(kScratchFileName, BlankRecord(),
                                                 1 + static_cast<long>(rows) * strips);
}

long RecordOf(const PrintCanvas& canvas, int y, int strip) {
  // With 2 strips, row 3 of strip 1 is record 1 + 2 * 2 + 1 = 6; the leading 1 skips the spare
  // record.
  return 1 + static_cast<long>(y - 1) * canvas.strips + strip;
}

std::string CanvasRow(const PrintCanvas& canvas, int y, int strip) {
  std::string record = console::ReadRecord(canvas.file, RecordOf(canvas, y, strip));
  // The length byte can say up to 255, so it is capped at the strip's width before it is used to
  // cut the text.
  const size_t length = std::min<size_t>(static_cast<base::Byte>(record[0]), kStripWidth);
  return record.substr(1, length);
}

void PutText(PrintCanvas& canvas, std::string_view text, int x, int y) {
  if (y < 1 || y > canvas.rows) return;
  if (x < 1) {
    // Text that starts left of the canvas loses its hidden part: at x = -2 the first 3 characters
    // go and the rest starts at column 1.
    const size_t hidden = static_cast<size_t>(1 - x);
    text.remove_prefix(std::min(hidden, text.size()));
    x = 1;
  }
  const long width = static_cast<long>(canvas.strips) * kStripWidth;
  while (!text.empty() && x <= width) {
    const int strip = (x - 1) / kStripWidth;
    const int c = (x - 1) % kStripWidth;  // columns of the strip before the piece
    const long index = RecordOf(canvas, y, strip);
    std::string record = console::ReadRecord(canvas.file, index);
    // A piece ends with the text or with its strip, whichever comes first. Five characters at x =
    // 79 put 2 into columns 79 and 80 of strip 0, then 3 at the start of strip 1. The record is
    // read before it is written so that what was drawn beside the piece stays.
    const size_t piece = std::min<size_t>(text.size(), static_cast<size_t>(kStripWidth - c));
    record.replace(1 + static_cast<size_t>(c), piece, text.substr(0, piece));
    record[0] = static_cast<char>(kStripWidth);
    console::WriteRecord(canvas.file, index, record);
    text.remove_prefix(piece);
    x += static_cast<int>(piece);
  }
}

std::string PrintableText(std::string_view text) {
  std::string out(text);
  // One byte replaces one byte, so the text keeps its length and still fits the columns of the
  // layout.
  for (char& c : out) {
    const auto b = static_cast<base::Byte>(c);
    if (b == kOldImplies) c = static_cast<char>(cp437::kImplies);
    if (b == kOldTurnstile) c = static_cast<char>(cp437::kTurnstile);
  }
  return out;
}

void RenderNode(PrintCanvas& canvas, const tree::ProofNode& node, int x, int y) {
  PutText(canvas, PrintableText(node.text.Str()), x, y);
  const int n = tree::LinkedPremises(node);
  // A leaf that is not proved gets no bar; a proved one goes on, to show its rule name.
  if (n == 0 && !node.proved) return;
  const tree::BarSpan bar = tree::BarColumns(node, x, kPrintDepthLimit);
  // The premises of a node at the depth limit are not drawn: its bar says so.
  const bool cutOff = tree::Depth(node) >= kPrintDepthLimit && n > 0;
  std::string line(static_cast<size_t>(std::max(0, bar.end - bar.start - 1)), cutOff ? ':' : '-');
  line += PrintableText(node.ruleName.Str());
  PutText(canvas, line, bar.start, y - 1);
  if (tree::Depth(node) >= kPrintDepthLimit) return;
  for (int k = 1; k <= n; ++k) {
    const tree::ProofNode& premise = *node.premises[k];
    // A premise's column is an offset from its parent's x, so the offsets add up on the way up;
    // each level takes two rows, one for the text and one for the bar.
    RenderNode(canvas, premise, x + premise.column, y - 2);
  }
}

std::string WritePages(const PrintCanvas& canvas) {
  std::string out;
  for (int strip = 0; strip < canvas.strips; ++strip) {
    out += std::string(kPageRuleLength, '-') + kLineEnd;
    for (int i = 0; i < kPageMarginLines; ++i) out += kLineEnd;
    for (int y = 1; y <= canvas.rows; ++y) out += CanvasRow(canvas, y, strip) + kLineEnd;
    for (int i = 0; i < kPageMarginLines; ++i) out += kLineEnd;
  }
  return out;
}

void PrintTree(tree::ProofNode& root, const std::function<void(const std::string&)>& deliver) {
  // Has to stand before the layout, which overwrites the columns. As a local object it puts them
  // back on a throw as well.
  KeptColumns kept(root);
  const tree::SubtreeLayout layout = tree::LayoutSubtree(root, kPrintDepthLimit);
  const int width = layout.maxRight - layout.minLeft + 1;
  const int rows = 2 * layout.height;
  PrintCanvas canvas;
  // A width of 79 gives one strip, a width of 80 gives two.
  OpenCanvas(canvas, rows, width / kStripWidth + 1);
  // The root's text goes on the bottom row, and x shifts the tree right by what reaches out to the
  // left: minLeft = 1 gives x = 1, minLeft = -3 gives x = 5.
  RenderNode(canvas, root, 2 - layout.minLeft, rows);
  deliver(WritePages(canvas));
}

std::string Printout(tree::ProofNode& root) {
  std::string pages;
  PrintTree(root, [&pages](const std::string& p) { pages = p; });
  return pages;
}

void PrintToFile(tree::ProofNode& root, std::string_view name) {
  PrintTree(root, [name](const std::string& pages) { console::WriteFileSafely(name, pages); });
}

console::PrintJobResult PrintToPrinter(tree::ProofNode& root, const console::SpoolerWatch& watch) {
  console::PrintJobResult result;
  // PrintTree calls deliver before it returns, so result is filled in by the time it is handed
  // back.
  PrintTree(root, [&](const std::string& pages) { result = console::SendToPrinter(pages, watch); });
  return result;
}

TypedFileName PrintFileName(std::string_view typed) {
  return FileNameOf(typed, kPrintNameLength, kPrintExtension);
}

}  // namespace tasks
