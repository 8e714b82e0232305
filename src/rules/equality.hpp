// The equality rule R=: from Γ├A[a] and Γ├a=b conclude Γ├A[b], where A[b] is the formula A[a]
// with b put for some of its free occurrences of a, and no b put there is bound by a quantifier.
#pragma once

#include "base/message_numbers.hpp"
#include "base/text.hpp"

namespace rules {

using base::Byte;
using base::Text;

/// Whether a step of R= fits, and if not, why and where.
struct EqualityFit {
  /// kNone when the step fits, else the message that refuses it.
  msg::Number message = msg::kNone;
  /// The place in the succedent the refusal is about.
  int position = 0;
  /// The letter shown in front of the message, or a blank for none.
  Byte letter = ' ';
};

/// Tests a step of R= on a sequent whose succedent (without enclosing parentheses) is given: the
/// student's formula A[a] and the terms a and b.
EqualityFit CheckEqualityStep(const Text<80>& formula, Byte a, Byte b, const Text<80>& succedent);

}  // namespace rules
