// Recognising the axioms that close a leaf of the proof: "Ax" (the succedent is one of the
// antecedent formulas) and "A=" (the equality axioms: reflexivity, substitution into an
// equation, substitution into a predicate).
#pragma once

#include "base/text.hpp"
#include "formula/syntax.hpp"

namespace rules {

using base::Text;

/// True when the formula equals one antecedent formula of the sequent once both are in their
/// canonical bracketing. Commas inside "[ ]" never split an antecedent formula.
bool OccursInAntecedent(const Text<80>& formula, const Text<80>& sequent);

/// True when the sequent is an axiom of a task of these arities; then name becomes "Ax" or "A=".
/// Otherwise name is left as it was.
bool RecogniseAxiom(const Text<80>& sequent, const formula::Arities& arities, Text<2>& name);

}  // namespace rules
