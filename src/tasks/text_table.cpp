/*
 * Measures, cuts and pads UTF-8 text so that tables line up on a terminal. Widths are counted from
 * the cells on every call instead of being stored, so they follow any cut made in between.
 * Shortening with Fit therefore has to come before Text, which prints the cells as they then
 * stand.
 */
#include "tasks/text_table.hpp"

#include <algorithm>
#include <numeric>

namespace tasks {

std::size_t Columns(const std::string& utf8) {
  // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts as one
  // column.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string CutTo(const std::string& utf8, std::size_t width) {
  if (Columns(utf8) <= width) return utf8;
  std::string out;
  std::size_t columns = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Stops at the character that would fill the last column, which goes to the "…": "abcdef" cut
    // to 4 gives "abc…".
    if ((utf8[i] & 0xC0) != 0x80 && ++columns == width) break;
    out += utf8[i];
  }
  return width == 0 ? std::string() : out + "…";
}

std::vector<std::size_t> TextTable::Widths() const {
  std::vector<std::size_t> width(right.size(), 0);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size() && c < width.size(); ++c)
      width[c] = std::max(width[c], Columns(row[c]));
  return width;
}

void TextTable::Fit(std::size_t width, const std::vector<std::size_t>& columns, std::size_t least,
                    std::size_t indent) {
  // The widest of the columns named loses a column at a time, so that the cuts are shared.
  for (;;) {
    const std::vector<std::size_t> widths = Widths();
    const std::size_t total = indent +
                              std::accumulate(widths.begin(), widths.end(), std::size_t{0}) +
                              2 * (widths.empty() ? 0 : widths.size() - 1);
    if (total <= width) return;
    std::size_t widest = widths.size();
    // On equal widths the column named first is cut. Without a column wider than least, the table
    // stays too wide.
    for (std::size_t column : columns)
      if (column < widths.size() && widths[column] > least &&
          (widest == widths.size() || widths[column] > widths[widest]))
        widest = column;
    if (widest == widths.size()) return;
    for (auto& row : rows)
      if (widest < row.size()) row[widest] = CutTo(row[widest], widths[widest] - 1);
  }
}

std::string TextTable::Text(const std::string& indent) const {
  const std::vector<std::size_t> width = Widths();
  std::string out;
  for (const auto& row : rows) {
    std::string line = indent;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string padding(width[c] - Columns(row[c]), ' ');
      if (c > 0) line += "  ";
      line += right[c] ? padding + row[c] : row[c] + padding;
    }
    // For a line of blanks only, npos + 1 wraps to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

}  // namespace tasks
