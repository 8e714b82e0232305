// Small pieces shared by the rule menu and the rule application: formulas without their
// enclosing parentheses, the places of the current sequent, and the refusal on the message row.
#pragma once

#include "base/text.hpp"
#include "rules/menu.hpp"

namespace rules {

using base::Byte;
using base::Text;

/// The text without the parentheses that enclose all of it; offset receives the number of
/// characters removed in front, so that position i of the result is position i + offset of the
/// text.
Text<80> Stripped(const Text<80>& text, int& offset);
/// The text without its enclosing parentheses.
Text<80> Stripped(const Text<80>& text);
/// The main connective of a formula that may be enclosed in parentheses; 0 for the empty text.
Byte MainConnectiveOf(const Text<80>& formula);
/// Whether the character at pos is a comma that separates antecedent formulas.
bool IsFormulaComma(const Text<80>& sequent, int pos);
/// A letter that may stand for a term: "a" to "z" other than "v".
bool IsTermLetter(Byte c);

/// The premise A»B that "»-" forms from the formula A and the sequent's succedent B.
Text<255> ImplicationFormed(const Text<80>& formulaA, const Text<80>& sequent);
/// The variable that is both free and quantified in that premise, or a blank.
Byte ImplicationClash(const Text<80>& formulaA, const Text<80>& sequent);
/// Å├ and ├É: the position in the scope (formula A of the step) of the first free occurrence of
/// the quantified variable at which the term would be bound; 0 when the term is put safely.
int CapturedTermPosition(const RuleApplication& step);

/// A refusal or a prompt at column 1 of the message row, 80 wide, light blue on black.
void ShowOnMessageRow(const Text<80>& text);
/// Puts the cursor on the character at pos of the current sequent as it is drawn.
void PlaceCursorInCurrent(int pos);

}  // namespace rules
