// What the teacher's check says of a goal of predicate logic: valid only when the prover proves
// it, not valid with a counter-model of at most three elements, or neither.
#pragma once

#include <string>

#include "base/text.hpp"
#include "formula/syntax.hpp"

namespace teacher {

/// The verdict on a well-formed goal of predicate logic, with or without equality: "valid",
/// "not valid: domain {1,2}; P={1}; x=1", or that neither a counter-model nor a proof was found.
/// notValid is set for a goal that is not valid.
std::string FirstOrderVerdict(const base::Text<80>& goal, const formula::Arities& arities,
                              bool& notValid);

}  // namespace teacher
