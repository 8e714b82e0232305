// Printing a proof tree: drawn as on the screen, with "-" bars, on a canvas of 80-column strips
// kept in the scratch file "PILT.ABI", then copied out strip by strip as plain text pages for
// the printer or a ".PLT" file.
//
// The scratch file holds one record per canvas row and strip: a length byte and 80 character
// bytes. Record 0 is a spare that is never drawn on; row y of strip k (from 0) is record
// 1 + (y - 1) x strips + k. The file exists only while a printout is made, and never under a
// name of the folder: a student's own file "PILT.ABI" is never touched.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/printer.hpp"
#include "console/record_file.hpp"
#include "tasks/proof_file.hpp"
#include "tree/node.hpp"

namespace tasks {

/// The deepest level a printout draws; a node there with premises is drawn as a leaf whose bar
/// of ":" over its own text tells that the proof goes on above it.
inline constexpr int kPrintDepthLimit = 30;
/// The name the scratch file of the canvas is reported by.
inline constexpr char kScratchFileName[] = "PILT.ABI";
/// Columns of one strip of the canvas, and of one line of a page.
inline constexpr int kStripWidth = 80;
/// The most characters of a printout file's name as typed, and its extension.
inline constexpr int kPrintNameLength = 10;
inline constexpr char kPrintExtension[] = ".PLT";

/// The canvas: rows 1 to rows of strips 0 to strips - 1, one record each in the scratch file.
/// The scratch file goes when the canvas goes, whichever way that happens.
struct PrintCanvas {
  console::RecordFile file;
  int rows = 0;
  int strips = 0;
};

/// Makes the scratch file with the spare record and rows x strips records of 80 blanks, open for
/// reading and writing. IoError on failure.
void OpenCanvas(PrintCanvas& canvas, int rows, int strips);
/// The record that holds row y of strip (from 0).
long RecordOf(const PrintCanvas& canvas, int y, int strip);
/// The 80 characters of row y of strip (from 0).
std::string CanvasRow(const PrintCanvas& canvas, int y, int strip);
/// Writes text into row y from canvas column x on, over as many strips as it needs, leaving the
/// rest of each record as it was. Whatever falls outside the canvas is not drawn.
void PutText(PrintCanvas& canvas, std::string_view text, int x, int y);
/// The text as printed: byte 1Ah becomes "»" and byte 10h "├"; every other byte is kept.
std::string PrintableText(std::string_view text);
/// Draws node's text at column x of row y, its bar with the rule name on row y - 1, and its
/// premises two rows higher, from the columns of the last layout at kPrintDepthLimit.
void RenderNode(PrintCanvas& canvas, const tree::ProofNode& node, int x, int y);
/// The pages of the canvas, strip by strip: a line of 54 "-", three empty lines, every row as a
/// line of 80 characters (trailing blanks included), three empty lines. Lines end with CR LF.
std::string WritePages(const PrintCanvas& canvas);

/// Lays the whole tree out at kPrintDepthLimit, draws it on the canvas and hands its pages to
/// deliver while the scratch file exists; the scratch file goes afterwards, also when deliver or
/// anything before it throws. The tree's columns are as they were afterwards, so the
/// screen's view of the tree stays valid.
void PrintTree(tree::ProofNode& root, const std::function<void(const std::string&)>& deliver);
/// The pages of the tree's printout (CP437, CR LF line ends).
std::string Printout(tree::ProofNode& root);
/// Puts the tree's printout into the file; it replaces an old one only once complete. IoError
/// on failure.
void PrintToFile(tree::ProofNode& root, std::string_view name);
/// Hands the tree's printout to the print spooler; the watch is looked at while it is awaited.
console::PrintJobResult PrintToPrinter(tree::ProofNode& root,
                                       const console::SpoolerWatch& watch = {});

/// The printout file a typed name means: at most 10 characters, ".PLT" added.
TypedFileName PrintFileName(std::string_view typed);

}  // namespace tasks
