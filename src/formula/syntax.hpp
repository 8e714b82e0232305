// The formula syntax checker: the gate through which every typed formula enters the system.
//
// CheckFormula decides whether a text is a well-formed formula and, if not, which message to
// show and at which screen column. Besides the grammar it keeps each predicate letter at one
// number of arguments for the whole task, refuses superfluous parentheses, and refuses a
// variable quantified at the front of one operand of a chain that occurs free in the
// neighbouring operand. It is not a recursive parser: it classifies the characters, scans the
// prefix symbols and atoms, looks for doubled parentheses and analyses a skeleton of the text.
#pragma once

#include <array>
#include <cstdint>

#include "base/message_numbers.hpp"
#include "base/text.hpp"

namespace formula {

using base::Byte;
using base::Text;

/// For each predicate letter "A" to "Z" its number of arguments within a task, -1 while unused.
/// A task starts with a fresh table; every formula checked in it extends the table.
struct Arities {
  std::array<std::int16_t, 26> arity = [] {
    std::array<std::int16_t, 26> a{};
    a.fill(-1);
    return a;
  }();
};

/// The entry of a predicate letter.
std::int16_t& ArityOf(Arities& arities, Byte letter);
std::int16_t ArityOf(const Arities& arities, Byte letter);

/// The verdict on a formula or a typed line: accepted, or the message that refuses it and where.
struct SyntaxVerdict {
  bool ok = true;
  /// The message that refuses the text (kNone when accepted), and what its text is followed by
  /// on the screen.
  msg::Number messageNumber = msg::kNone;
  Text<2> after;
  /// The screen column of the fault (the position may be one past the end); meaningless while
  /// ok or keepCursor is set.
  int column = 0;
  /// Set when the cursor stays where it was (a sequent without a succedent formula).
  bool keepCursor = false;
};
/// A refusal with message n at a screen column.
SyntaxVerdict Refusal(msg::Number messageNumber, int column);

/// Checks one formula text that begins at screen column startColumn and returns the verdict.
/// Draws nothing. Extends the arities with every atom it scans, also when the formula is
/// refused later.
SyntaxVerdict CheckFormula(const Text<80>& formula, int startColumn, Arities& arities);

/// The state of one check that CheckAtom shares with the main scan: the text S, its class
/// text T (with "." past the end), the scan position and the message of a failure.
struct FormulaScan {
  explicit FormulaScan(Arities& taskArities) : arities(taskArities) {}
  Arities& arities;
  Text<80> s;
  std::array<Byte, 80 + 12> t{};  // t[i] is the class of s[i]; "." from n + 1 on
  int n = 0;
  int i = 1;
  msg::Number message = msg::kNone;
  bool atomScanned = false;
  Byte Class(int pos) const { return pos >= 1 && pos < static_cast<int>(t.size()) ? t[pos] : '.'; }
};

/// Scans one atomic formula from scan.i: after the predicate letter `letter`, or from the left
/// variable of an equation when letter is the marker "0". Sets result to the number of
/// arguments (0 or more), or to -1 on failure with scan.message and scan.i naming the fault;
/// on success scan.i stands on the connective that follows the atom, or past the end.
void CheckAtom(FormulaScan& scan, Byte letter, int& result);

}  // namespace formula
