// One rule step on sequent texts: whether a rule fits a sequent, and the premises it gives with
// the values of its parameters, or why it is refused. The rule step of the screen, the check of
// a stored step and the teacher's tools take every step through PremisesOf.
#pragma once

#include <array>

#include "base/message_numbers.hpp"
#include "base/text.hpp"
#include "formula/text_ops.hpp"
#include "rules/definitions.hpp"

namespace rules {

using base::Byte;
using base::Text;

/// The values a rule step needs beyond its conclusion (Definition(kind).parameter says which).
struct RuleParameters {
  /// »-: the formula A; ├¬: the formula B; R=: the formula A[a].
  Text<80> formula;
  /// Å├ and ├É: the term t.
  Byte term = ' ';
  /// R=: the terms a and b of the equation a=b.
  Byte termA = ' ', termB = ' ';
  /// S~: 0 for the first antecedent formula, or the place of the comma in front of the one that
  /// moves to the end.
  int exchangePosition = 0;
};

/// A place in a rule step's conclusion: the number of its character, from 1 (0: none). It is no
/// screen column: the screen shows the conclusion from some column on, and ColumnFrom gives the
/// place's column there.
struct SequentPlace {
  int index = 0;
  bool Given() const { return index > 0; }
  int ColumnFrom(int firstColumn) const { return firstColumn + index - 1; }
  friend bool operator==(const SequentPlace&, const SequentPlace&) = default;
};

/// Why a rule step cannot be taken: its message, what the screen shows before and after it,
/// and the place in the conclusion the refusal points at (none when it points at none).
struct RuleRefusal {
  msg::Number message = msg::kNone;
  Text<4> before;
  Text<8> after;
  SequentPlace position;
  bool Refused() const { return message != msg::kNone; }
};

/// What a rule's conclusion pattern finds in a sequent, or why the rule does not fit it.
struct RuleFit {
  RuleRefusal refusal;
  /// The quantifier rules: the quantified variable x, the scope A of ÅxA or ÉxA as written after
  /// the variable, and the place in the sequent of its first character.
  Byte variable = ' ';
  Text<80> scope;
  SequentPlace scopeStart;
  /// A text the rule had to take apart that is no formula: an internal error.
  formula::NotAFormula fault;
  bool Fits() const { return !refusal.Refused() && !fault.found; }
};

/// Whether the rule fits the sequent before any parameter is known: the connective of the
/// formula it takes apart (message 33 or 34, followed by the connective), an antecedent formula
/// for a left rule and S+ (36), two for S~ (35), and for ├Å and É├ a variable that does not
/// occur free in the sequent (44, pointing at the occurrence).
RuleFit CheckRuleFits(RuleKind kind, const Text<80>& sequent);

/// Where a rule step was refused: the rule does not fit the conclusion, a parameter fails its
/// test, or a premise would be too long.
enum class StepStage : std::uint8_t { kFit, kParameters, kPremises };

/// The premises of a rule step, or why it is refused.
struct RulePremises {
  RuleRefusal refusal;
  StepStage stage = StepStage::kFit;
  /// A text the step had to take apart that is no formula: an internal error.
  formula::NotAFormula fault;
  /// False when the conclusion lacks the parts the rule needs (no message): nothing is built.
  bool built = false;
  int count = 0;
  std::array<Text<80>, 2> texts;
  bool Ok() const { return built && !refusal.Refused() && !fault.found; }
};

/// The premises of the rule applied to the conclusion with the parameters: the fit of
/// CheckRuleFits, then the parameters' own tests (»-: no variable both free and quantified in
/// A»B, message 46; Å├ and ├É: the term not bound where it is put, 45; R=: the formula and terms
/// of the equality rule, 61 to 64), then the premises, refused with 39 when one would not fit on
/// a line.
RulePremises PremisesOf(RuleKind kind, const Text<80>& conclusion,
                        const RuleParameters& parameters);

/// The text without the parentheses that enclose all of it; offset receives the number of
/// characters removed in front, so that position i of the result is position i + offset of the
/// text.
Text<80> Stripped(const Text<80>& text, int& offset);
/// The text without its enclosing parentheses.
Text<80> Stripped(const Text<80>& text);
/// Whether the character at pos is a comma that separates antecedent formulas.
bool IsFormulaComma(const Text<80>& sequent, int pos);
/// A letter that may stand for a term: "a" to "z" other than "v".
bool IsTermLetter(Byte c);
/// The premise A»B that "»-" forms from the formula A and the sequent's succedent B, as its
/// variable test reads it.
Text<255> ImplicationFormed(const Text<80>& formulaA, const Text<80>& sequent);

}  // namespace rules
