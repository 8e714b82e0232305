// The truth-table check by text rewriting: the reference definition of a valid sequent.
//
// The sequent is rewritten into one formula, every letter is replaced by "0" or "1", and the
// formula is reduced by text rewriting, innermost parentheses first, until one character is
// left. All assignments are enumerated with a counter written as a text of "0" and "1". This
// is slow; the program itself uses SequentIsValid (truth_table.hpp), which gives the same
// answers, and keeps this one to compare against.
#pragma once

#include "base/text.hpp"

namespace reasoning {

using base::Byte;
using base::Text;

/// The one formula of a sequent: (antecedent formulas joined by "&") » (succedent), each
/// formula in its own parentheses; an empty antecedent leaves just the succedent.
Text<162> SequentFormula(const Text<80>& sequent);
/// True when the sequent's formula evaluates to "1" under every assignment (by rewriting).
bool SequentIsValidByRewriting(const Text<80>& sequent);
/// True when the formula evaluates to "1" under every assignment of its letters "@" to "Z".
bool FormulaIsTautology(const Text<162>& formula);
/// Advances a counter of "0" and "1" characters by one (last character fastest; wraps).
void NextAssignment(Text<32>& assignment);
/// The value "0" or "1" of a formula whose letters have been replaced by "0" and "1".
Byte EvaluateFormula(const Text<162>& formula);
/// The value of a text of "0", "1", "¬", "&", "v", "»" without parentheses.
Byte EvaluateFlat(const Text<162>& text);
/// The value of the two-place connective at pos applied to its two neighbours.
Byte ApplyConnective(const Text<162>& text, int pos);

}  // namespace reasoning
