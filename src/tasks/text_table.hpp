// Aligned tables of text for a terminal of 80 columns, as the teacher's reports print them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tasks {

/// The columns a UTF-8 text takes on a terminal: one per character (every code page glyph is one
/// column wide).
std::size_t Columns(const std::string& utf8);
/// The text cut to at most width columns, a cut one ending in "…".
std::string CutTo(const std::string& utf8, std::size_t width);

/// An aligned table: cells padded to their column's width, numbers (right-aligned columns) on
/// the right, two blanks between columns, no blanks at the ends of the lines.
struct TextTable {
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> right;

  /// The widths of the columns.
  std::vector<std::size_t> Widths() const;
  /// Cuts the cells of the columns named, the widest first and none below least columns, until
  /// every line fits into width columns with the indent.
  void Fit(std::size_t width, const std::vector<std::size_t>& columns, std::size_t least,
           std::size_t indent = 0);
  std::string Text(const std::string& indent = "") const;
};

}  // namespace tasks
