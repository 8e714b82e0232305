// The sequents of one prover request, taken apart once.
//
// Every formula text that a request meets is kept once, under a number, with what the search
// reads from it again and again: the text without its enclosing parentheses, the main connective
// and the two texts on either side of it, the letters, and, on first use, its canonical
// bracketing, its truth table over the request's letters, the subformulas the candidate walks
// visit, and the formulas the premises are built from. An antecedent is a list of formula
// numbers, kept once as "a shorter list and one more formula", with its own conjunction table
// and contradiction. The search compares numbers where the text algorithms compare texts: two
// formulas have the same number exactly when their texts are equal.
//
// Everything lives in the request's memory and goes with it. A formula's text lies in that
// memory once: the texts of its parts (without the enclosing parentheses, either side of the main
// connective) are pieces of it.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "base/cp437.hpp"
#include "base/text.hpp"
#include "reasoning/number_table.hpp"
#include "reasoning/prover_memory.hpp"

namespace reasoning {

using base::Byte;
using base::Text;

/// A formula text of the request; 0 is the empty text.
using FormulaId = std::uint32_t;
/// An antecedent list of the request; 0 is the empty list.
using AntecedentId = std::uint32_t;

/// The empty text and the empty list.
inline constexpr FormulaId kEmptyFormula = 0;
inline constexpr AntecedentId kEmptyAntecedent = 0;
/// A field that has not been worked out yet.
inline constexpr std::uint32_t kNotYet = 0xFFFFFFFF;

/// One premise sequent; a succedent of kEmptyFormula means no premise.
struct Premise {
  AntecedentId antecedent = kEmptyAntecedent;
  FormulaId succedent = kEmptyFormula;
};

/// One formula text, taken apart.
struct FormulaParts {
  const Byte* text = nullptr;
  int length = 0;
  std::uint32_t hash = 0;
  /// The text without its enclosing parentheses (itself when it has none).
  FormulaId stripped = kEmptyFormula;
  /// The main connective of the stripped text ("»", "v", "&", "¬", "Å", "É", "=" of an
  /// equation, or the letter of an atom); 0 for the empty text.
  Byte main = 0;
  /// The stripped text before and after its main connective, as written (for "¬": empty and
  /// the operand; for a quantifier: empty and the scope after its variable).
  FormulaId left = kEmptyFormula;
  FormulaId right = kEmptyFormula;
  /// Bit 0 for "@", bits 1 to 26 for "A" to "Z".
  std::uint32_t letters = 0;

  // Worked out on first use.
  std::uint32_t canonical = kNotYet;
  FormulaId trimmed = kNotYet;
  FormulaId negatedForPremise = kNotYet;
  FormulaId doubleNegatedForPremise = kNotYet;
  std::uint32_t table = kNotYet;
  std::uint32_t walkStart = kNotYet;
  std::uint32_t walkCount = 0;
  /// As a succedent: closed by the excluded middle (1), or not (0); -1 not yet known.
  std::int8_t excludedMiddle = -1;
  /// The expansion in which it was last used as a "├¬" formula.
  std::uint32_t triedInExpansion = 0;
};

/// One antecedent list: a shorter list and one more formula.
struct AntecedentParts {
  /// The formulas in order.
  const FormulaId* entries = nullptr;
  /// One bit per formula number (hashed), for quick subset tests.
  std::uint64_t entryMask = 0;
  /// One bit per canonical form of its formulas (hashed), once canonicalKnown.
  std::uint64_t canonicalMask = 0;
  AntecedentId prefix = kEmptyAntecedent;
  FormulaId last = kEmptyFormula;
  std::uint32_t letters = 0;
  // Worked out on first use.
  std::uint32_t table = kNotYet;
  /// The length of the text: the formulas and the commas between them.
  std::uint16_t textLength = 0;
  std::uint8_t count = 0;
  /// The letter of the first contradiction (a letter and its negation), 0 for none; -1 not yet.
  std::int8_t contradiction = -1;
  bool canonicalKnown = false;
};

/// All formulas and antecedents of one request.
struct SequentParts {
  SequentParts(std::pmr::memory_resource* region, std::pmr::memory_resource* tables);

  /// Texts and antecedent lists; given back with the request.
  std::pmr::memory_resource* region;
  /// Where the tables that grow and shrink take their memory: the request's memory.
  std::pmr::memory_resource* tables;
  /// The formulas and antecedents, by number; their records never move.
  ChunkedList<FormulaParts> formulas;
  NumberTable formulaTable;
  ChunkedList<AntecedentParts> antecedents;
  NumberTable antecedentTable;
  /// Canonical forms as (connective, canonical left, canonical right).
  struct CanonicalKey {
    std::uint32_t main, left, right;
  };
  std::pmr::vector<CanonicalKey> canonicals;
  NumberTable canonicalTable;
  /// The subformulas each formula's candidate walk visits, one run per formula.
  std::pmr::vector<FormulaId> walks;
  /// Results worked out once: a pair of numbers and what it gave.
  struct Memo {
    std::uint64_t key;
    std::uint32_t value;
  };
  /// (formula, entry): the entry with the formula made "@".
  std::pmr::vector<Memo> abstractions;
  NumberTable abstractionTable;
  /// (antecedent, succedent): valid or not, when there are too many letters for tables.
  std::pmr::vector<Memo> validities;
  NumberTable validityTable;

  /// The letters of the request in table order: each letter's place ("@" is 0, "Z" 26), -1 for
  /// the letters it does not have.
  int letterCount = 0;
  std::int8_t letterIndex[27] = {};
  /// A truth table has 64 assignments a word, wordsPerTable words. With few letters every
  /// formula keeps its table; with more, each validity is worked out word by word.
  int wordsPerTable = 1;
  bool keepTables = true;
  std::pmr::vector<std::uint64_t> tableWords;

  /// "Pv¬P" for each letter, made on first use.
  FormulaId excludedMiddleOf[27] = {};
};

/// The bit of a letter in FormulaParts::letters ("@" 0, "A" to "Z" 1 to 26), -1 for others.
inline int LetterBit(Byte c) {
  if (c == '@') return 0;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  return -1;
}

/// One word of the truth table of a formula with main connective "&", "v", "»" or "¬", from the
/// words of its left and right operands ("¬" reads the right one).
inline std::uint64_t ConnectiveWord(Byte main, std::uint64_t left, std::uint64_t right) {
  switch (main) {
    case cp437::kAnd:
      return left & right;
    case cp437::kOr:
      return left | right;
    case cp437::kImplies:
      return ~left | right;
    default:  // "¬"
      return ~right;
  }
}

/// Prepares the tables for the letters of the goal (and "@"). Call before anything else.
void UseLettersOf(SequentParts& parts, const Text<80>& goal);

/// The number of a formula text, taking it apart the first time.
FormulaId InternFormula(SequentParts& parts, std::string_view text);
/// The number of a formula text if the request has met it, else kNotYet.
std::uint32_t FindFormula(const SequentParts& parts, std::string_view text);
/// The parts of a formula.
inline const FormulaParts& Formula(const SequentParts& parts, FormulaId f) {
  return parts.formulas[f];
}
/// The text of a formula.
inline std::string_view TextOf(const SequentParts& parts, FormulaId f) {
  const FormulaParts& p = parts.formulas[f];
  return {reinterpret_cast<const char*>(p.text), static_cast<size_t>(p.length)};
}

/// The list with one more formula at its end.
AntecedentId Extend(SequentParts& parts, AntecedentId prefix, FormulaId entry);
/// An antecedent's parts.
inline const AntecedentParts& Antecedent(const SequentParts& parts, AntecedentId a) {
  return parts.antecedents[a];
}
/// The formulas of a sequent text before its first "├".
AntecedentId InternAntecedent(SequentParts& parts, std::string_view text);
/// The list with its formula at place i (0-based) moved to the end.
AntecedentId MoveToEnd(SequentParts& parts, AntecedentId a, int i);

/// The sequent as text.
Text<80> SequentText(const SequentParts& parts, AntecedentId a, FormulaId succedent);

/// The canonical bracketing of a formula, as a number: equal exactly when the canonical texts
/// are equal.
std::uint32_t CanonicalOf(SequentParts& parts, FormulaId f);
/// Whether the formula is one of the antecedent's formulas up to redundant parentheses (their
/// canonical forms are equal).
bool OccursInAntecedent(SequentParts& parts, FormulaId f, AntecedentId a);
/// The stripped text and, when its main connective is "¬", its operand stripped.
FormulaId Trimmed(SequentParts& parts, FormulaId f);
/// "¬" and the formula, in parentheses when its main connective is "&", "v" or "»".
FormulaId NegatedForPremise(SequentParts& parts, FormulaId f);
/// "¬¬" and the formula, in parentheses when its main connective is "&", "v" or "»".
FormulaId DoubleNegatedForPremise(SequentParts& parts, FormulaId f);
/// The excluded middle "Pv¬P" of a letter.
FormulaId ExcludedMiddleOf(SequentParts& parts, Byte letter);
/// Whether a succedent is closed by the excluded middle: X v ¬X, the negation taking the whole
/// right disjunct, its operand stripped equal to the left disjunct as written.
bool IsExcludedMiddle(SequentParts& parts, FormulaId succedent);
/// The letter of the first contradiction of an antecedent, or 0: a letter (or negated letter)
/// whose negation (or letter) is one of the formulas after it; the last formula starts none.
Byte ContradictionOf(SequentParts& parts, AntecedentId a);

/// The subformulas a candidate walk visits in a formula, each stripped, in the order of the
/// walk: a formula, then (unless its main connective is "»" or "¬") the text before the main
/// connective, then the text after it; texts shorter than two characters are not visited.
std::pair<const FormulaId*, int> WalkOf(SequentParts& parts, FormulaId f);

/// Whether the sequent antecedent ├ succedent is valid.
bool Entails(SequentParts& parts, AntecedentId a, FormulaId succedent);
/// Whether the sequent with every whole occurrence of the formula made the letter "@" stops
/// being valid.
bool AbstractionBreaksValidity(SequentParts& parts, FormulaId f, AntecedentId a,
                               FormulaId succedent);
/// The number of antecedent formulas, formulas equal up to parentheses counted once, without
/// which the antecedent no longer entails the succedent; 0 when there are too many letters for
/// truth tables (a bound that always holds).
int NecessaryFormulaCount(SequentParts& parts, AntecedentId a, FormulaId succedent);
/// Whether the occurrence of formula f at position p of text s is a whole subformula of s.
bool IsWholeSubformulaAt(const SequentParts& parts, FormulaId f, const Text<80>& s, int p);

}  // namespace reasoning
