// The test of a step of the equality rule.
#include "rules/equality.hpp"

#include <algorithm>

#include "formula/text_ops.hpp"

namespace rules {

EqualityFit CheckEqualityStep(const Text<80>& formula, Byte a, Byte b, const Text<80>& succedent) {
  using formula::Occurrence;
  const int length = std::max(formula.Length(), succedent.Length());
  // First the shape: the two texts may differ only where the formula has a and the succedent b.
  for (int i = 1; i <= length; ++i) {
    if (formula[i] == succedent[i] || (formula[i] == a && succedent[i] == b)) continue;
    return {msg::kEqualityMismatch, std::min(i, succedent.Length() + 1), ' '};
  }
  int replaced = 0;
  for (int i = 1; i <= length; ++i) {
    if (formula[i] == succedent[i]) continue;
    // Only free occurrences of a may be replaced, and b must stay free where it is put, or the
    // conclusion would not follow from a=b.
    if (formula::OccurrenceKind(formula, i, a) != Occurrence::Free)
      return {msg::kEqualityBoundA, i, a};
    if (formula::OccurrenceKind(succedent, i, b) != Occurrence::Free)
      return {msg::kEqualityCapturedB, i, b};
    ++replaced;
  }
  if (replaced == 0) return {msg::kEqualityNothingPut, 1, ' '};
  return {};
}

}  // namespace rules
