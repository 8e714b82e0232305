// A stored proof set in LaTeX with the bussproofs package: one prooftree per derivation, rule
// names as right labels, axioms and open sequents as leaves with their own marks, the notation as
// mathematics. A tree too wide for a page is split: its widest subproofs become derivations of
// their own, numbered, and the tree below refers to them. (A tree is never too tall: the 41
// sequents of the deepest one take less than a page.)
#pragma once

#include <string>

#include "base/text.hpp"
#include "tasks/proof_file.hpp"

namespace tasks {

using base::Byte;
using base::Text;

/// How a proof is laid out.
struct LatexLayout {
  /// The widest a derivation may be, in centimetres: the width of the page's text. A
  /// derivation's width is reckoned from the widths of its characters at 10 points. The default
  /// is the landscape A4 page of the standalone document.
  double width = 27;
  /// A whole document for pdflatex (landscape A4) instead of the derivations alone.
  bool standalone = false;
};

/// The narrowest and widest page a layout may ask for, in centimetres.
inline constexpr double kLeastLatexWidth = 3;
inline constexpr double kLargestLatexWidth = 500;

/// A sequent as LaTeX mathematics (without the dollar signs): "A,B├A&B" is "A,B \vdash A \land
/// B". Bytes outside the notation are set as a question mark.
std::string LatexSequent(const Text<80>& sequent);
/// A rule name as the label of its line: "├&" is "${\vdash}{\land}$", "S+" "$\mathrm{S}{+}$".
std::string LatexRuleName(const Text<2>& ruleName);

/// A text (UTF-8) set as LaTeX text: the special characters escaped, letters beyond ASCII that
/// LaTeX sets (Latin-1) kept, anything else "?".
std::string LatexText(const std::string& utf8);
/// The start and end of a whole document for pdflatex (landscape A4, geometry and bussproofs),
/// as a standalone proof has them.
std::string LatexDocumentStart();
std::string LatexDocumentEnd();

/// The proof's derivations: first the subproofs set apart, numbered (1), (2), ... at the left of
/// their last line, each one after those it refers to; then the tree itself, where a subproof
/// set apart is its sequent under its number. A standalone document wraps them. tooWide, when
/// given, is set to the number of derivations that are still wider than the page: their
/// sequents themselves are too wide for it.
std::string ProofAsLatex(const StoredProof& proof, const LatexLayout& layout,
                         int* tooWide = nullptr);

}  // namespace tasks
