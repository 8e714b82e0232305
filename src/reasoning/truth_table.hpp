// Truth-table validity of propositional sequents, as the program uses it: after every change
// of a proof and many times inside every prover request.
//
// The sequent is read once into a postfix program over its letters ("@" and "A" to "Z", at most
// 27), with "¬" binding tightest, then "&", then "v", then "»", each two-place connective
// grouping to the left. The program is then run on 64 assignments at a time, one per bit of a
// machine word, and the check stops at the first word that holds a falsifying assignment. The
// answers are those of the text-rewriting definition (truth_table_rewriting.hpp).
//
// A sequent the check cannot decide is answered valid, so that it never marks a sequent as
// unprovable: one with "[" or "=" (predicate notation), with a variable other than directly
// after a quantifier, or with any other character outside the propositional alphabet, and a text
// whose formulas do not read as formulas (an empty formula, a connective without its operand,
// unbalanced parentheses). Quantifiers over a formula without "[" and "=" bind nothing, since
// variables occur only in argument lists and equations; such a quantifier is read as its
// formula alone, which is what it means.
#pragma once

#include <array>
#include <cstdint>

#include "base/text.hpp"

namespace reasoning {

using base::Byte;
using base::Text;

/// The postfix program of one sequent's formula.
struct TruthProgram {
  enum Op : Byte { kLetter, kNot, kAnd, kOr, kImplies };
  struct Step {
    Op op = kLetter;
    Byte letter = 0;  // index into letters, for kLetter
  };
  static constexpr int kMaxSteps = 2 + 3 * 80;
  std::array<Step, kMaxSteps> steps{};
  int length = 0;
  /// The letters of the formula in code order ("@" first), at most 27.
  Text<32> letters;
};

/// Reads a sequent into its program. False when the sequent cannot be decided by truth tables
/// (see above); the program is then unusable.
bool CompileSequent(const Text<80>& sequent, TruthProgram& program);

/// Runs the program on 64 assignments at once: letterWords[i] holds, bit by bit, the values of
/// letter i of program.letters. Returns the values of the formula bit by bit.
std::uint64_t EvaluateWord(const TruthProgram& program, const std::uint64_t* letterWords);

/// True when the sequent is valid, or when it cannot be decided by truth tables.
bool SequentIsValid(const Text<80>& sequent);

/// An assignment of truth values to the letters of a sequent.
struct Assignment {
  /// The letters in code order, and the value of each as "0" or "1" in the same place.
  Text<32> letters;
  Text<32> values;
};
/// The first assignment that falsifies the sequent, in the order the check goes through them
/// (every letter false first, the last letter changing fastest): false when there is none,
/// since the sequent is valid or cannot be decided by truth tables.
bool FirstFalsifyingAssignment(const Text<80>& sequent, Assignment& falsifying);

}  // namespace reasoning
