// The checks that a typed line must pass before the line editor returns it: one formula, or a
// sequent split at its turnstile and at the commas of its antecedent.
#pragma once

#include "base/text.hpp"
#include "formula/syntax.hpp"

namespace formula {

using base::Text;

/// Checks the editor's line L (startColumn - 1 blanks, then the typed text from column
/// startColumn on) as a sequent: exactly one "├", no empty antecedent formula, a succedent
/// formula, and every formula accepted by CheckFormula at its own screen column.
SyntaxVerdict CheckSequent(const Text<80>& line, int startColumn, Arities& arities);

/// Checks the editor's line as one formula beginning at startColumn (CheckFormula).
SyntaxVerdict CheckFormulaLine(const Text<80>& line, int startColumn, Arities& arities);

}  // namespace formula
