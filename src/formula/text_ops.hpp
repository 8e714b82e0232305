// The text operations on formulas and sequents.
//
// Formulas and sequents are never parsed into trees: they are held as short CP437 texts and
// taken apart with these operations, which the rule checks, the axioms and the prover depend on
// character for character. They assume texts the syntax checker accepted, or parts of such
// texts. Each works on a fixed-capacity copy on the stack and allocates nothing.
#pragma once

#include <cstdint>

#include "base/text.hpp"

namespace formula {

using base::Byte;
using base::Text;

enum class Occurrence { QuantifierVariable, Free, Bound };

/// One of the 21 individual variables "abcdeijklmnoprstuwxyz".
bool IsVariable(Byte c);
/// A predicate letter "A" to "Z".
bool IsPredicateLetter(Byte c);

/// The text after the first "├"; empty without one.
Text<80> Succedent(const Text<80>& sequent);
/// The text before the first "├"; empty without one.
Text<80> Antecedent(const Text<80>& sequent);
/// The last formula of the antecedent (commas inside "[ ]" do not split).
Text<80> LastAntecedentFormula(const Text<80>& sequent);
/// A text that was taken for a formula and is none: the text operations cannot take it apart.
/// The texts of the program (typed and checked, built by rule steps, or checked when a file is
/// read) never are; meeting one is an internal error, which the operations below record.
struct NotAFormula {
  bool found = false;
  /// The first such text met.
  Text<255> text;
  void Record(const Text<255>& t) {
    if (found) return;
    found = true;
    text = t;
  }
};

/// Position of the main connective or main symbol of a formula without enclosing parentheses;
/// 0 for a text that is not a formula (recorded in fault).
int MainConnectivePos(const Text<255>& formula, NotAFormula& fault);
int MainConnectivePos(const Text<255>& formula);
/// The character at MainConnectivePos; 0 for a text that is not a formula.
Byte MainConnective(const Text<255>& formula, NotAFormula& fault);
Byte MainConnective(const Text<255>& formula);
/// Position of the last c in t, 0 if none.
int LastPos(Byte c, const Text<80>& t);
/// Position of the ")" that closes the "(" at start, 0 if none.
int MatchingParen(const Text<255>& t, int start);
/// Removes the parentheses that enclose the whole text, as often as they do.
void StripOuterParens(Text<80>& t);
void StripOuterParens(Text<255>& t);
/// The canonical bracketing: every two-place subformula in exactly one pair of parentheses. A
/// part that is no formula stays as it is (and is recorded in fault).
Text<255> FullyParenthesize(const Text<255>& formula, NotAFormula& fault);
Text<255> FullyParenthesize(const Text<255>& formula);
/// Whether the variable at position pos is a quantifier's own variable, free or bound.
Occurrence OccurrenceKind(const Text<80>& t, int pos, Byte variable);
/// The first variable that occurs both free and as a quantifier's variable, or a blank.
Byte FreeBoundClash(const Text<80>& t);
/// Whether position pos lies inside or on a "[" "]" pair.
bool InsideBrackets(const Text<80>& t, int pos);
/// The value of the decimal digits at the start of the text (0 if none).
std::int16_t LeadingNumber(const Text<80>& t);
/// The text without its blanks.
Text<80> RemoveBlanks(const Text<80>& t);

}  // namespace formula
