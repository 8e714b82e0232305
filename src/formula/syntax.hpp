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

#include "console/text.hpp"

namespace formula {

using console::Byte;
using console::Text;

/// Set at the start of every check, cleared when the formula is refused.
extern bool FormulaOk;
/// The text of the message that explains the last refusal (meaningful while FormulaOk is clear).
extern Text<80> SyntaxMessage;
/// The number of that message in the message table.
extern int SyntaxMessageNumber;
/// For each predicate letter "A" to "Z" its number of arguments within the task, -1 while unused.
extern std::array<std::int16_t, 26> ArityTable;

/// The arity table entry of a predicate letter.
std::int16_t& ArityOf(Byte letter);

/// Checks one formula text that begins at screen column startColumn. On a refusal FormulaOk is
/// cleared, SyntaxMessage and SyntaxMessageNumber name the fault and errorColumn receives its
/// screen column (startColumn + position - 1; the position may be one past the end). On
/// success errorColumn is left untouched. Extends ArityTable with every atom it scans.
void CheckFormula(const Text<80>& formula, int startColumn, int& errorColumn);

/// The state of one check that CheckAtom shares with the main scan: the text S, its class
/// text T (with "." past the end), the scan position and the message of a failure.
struct FormulaScan {
  Text<80> s;
  std::array<Byte, 80 + 12> t{};  // t[i] is the class of s[i]; "." from n + 1 on
  int n = 0;
  int i = 1;
  int message = 0;
  bool atomScanned = false;
  Byte Class(int pos) const { return pos >= 1 && pos < static_cast<int>(t.size()) ? t[pos] : '.'; }
};

/// Scans one atomic formula from scan.i: after the predicate letter `letter`, or from the left
/// variable of an equation when letter is the marker "0". Sets result to the number of
/// arguments (0 or more), or to -1 on failure with scan.message and scan.i naming the fault;
/// on success scan.i stands on the connective that follows the atom, or past the end.
void CheckAtom(FormulaScan& scan, Byte letter, int& result);

/// Back to the start of a task: every arity unused, no message.
void ResetFormulaState();

}  // namespace formula
