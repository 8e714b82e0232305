// Truth-table validity of propositional sequents, as the program uses it: after every change
// of a proof and many times inside every prover request.
//
// The sequent is read once into a program over its letters ("@" and "A" to "Z", at most 27),
// with "¬" binding tightest, then "&", then "v", then "»", each two-place connective grouping to
// the left. Each step of the program combines two values into a third, all of them bit vectors
// over the assignments: the letters' own values and the intermediate values, whose places are
// used again once their values have been read. The program runs on blocks of 64 words of 64
// assignments each, one connective at a time over the whole block, and the check stops at the
// first block that holds a falsifying assignment; the very first word (every letter false and
// the next five) is tried on its own first. The answers are those of the text-rewriting
// definition (truth_table_rewriting.hpp).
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

/// The program of one sequent's formula.
struct TruthProgram {
  enum Op : Byte { kNot, kAnd, kOr, kImplies };
  /// to := a op b (for kNot: to := not a), on the values kept at those places; to is neither
  /// a nor b.
  struct Step {
    Op op = kNot;
    Byte to = 0, a = 0, b = 0;
  };
  static constexpr int kMaxSteps = 2 + 3 * 80;
  /// The letters take places 0 to 26; every intermediate value on hand at one time holds a
  /// connective and a letter of its own, so at most half the tokens are on hand, and a step
  /// takes one more place before it gives back its operands'.
  static constexpr int kMaxPlaces = 27 + kMaxSteps / 2 + 1;
  std::array<Step, kMaxSteps> steps{};
  int length = 0;
  /// The places the program uses: the letters first, then the intermediate values.
  int places = 0;
  /// The place of the formula's value.
  Byte result = 0;
  /// The letters of the formula in code order ("@" first), at most 27; letter i is at place i.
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
