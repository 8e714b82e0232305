// The checks that a typed line must pass before the line editor returns it: one formula, or a
// sequent split at its turnstile and at the commas of its antecedent.
#pragma once

#include "console/text.hpp"

namespace formula {

using console::Text;

/// The verdict on a typed line: accepted, or the message to show and where the cursor goes.
struct SequentCheckResult {
  bool ok = true;
  /// The text of the refusal and its number in the message table (0 when accepted).
  Text<80> message;
  int messageNumber = 0;
  /// The screen column of the fault; meaningless while keepCursor is set.
  int column = 0;
  /// Set when the cursor stays where it was (a sequent without a succedent formula).
  bool keepCursor = false;
};

/// Checks the editor's line L (startColumn - 1 blanks, then the typed text from column
/// startColumn on) as a sequent: exactly one "├", no empty antecedent formula, a succedent
/// formula, and every formula accepted by CheckFormula at its own screen column. A refusal
/// also leaves FormulaOk clear and the message in SyntaxMessage and SyntaxMessageNumber.
SequentCheckResult CheckSequent(const Text<80>& line, int startColumn);

/// Checks the editor's line as one formula beginning at startColumn (CheckFormula).
SequentCheckResult CheckFormulaLine(const Text<80>& line, int startColumn);

}  // namespace formula
