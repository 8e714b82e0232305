// Recognising the axioms that close a leaf of the proof: "Ax" (the succedent is one of the
// antecedent formulas) and "A=" (the equality axioms: reflexivity, substitution into an
// equation, substitution into a predicate).
#pragma once

#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "formula/text_ops.hpp"

namespace rules {

using base::Text;

/// The rule names of the leaves of a proof: an open sequent, and the two axioms.
inline const Text<2> kOpenName("**");
inline const Text<2> kAxiomName("Ax");
inline const Text<2> kEqualityAxiomName("A=");

/// Whether a rule name closes a leaf as an axiom: the axioms' names begin with "A" ("Ax", "A="),
/// the rules' names never do. The one answer to "axiom?" for a node of a proof.
inline bool IsAxiomName(const Text<2>& ruleName) {
  return ruleName[1] == 'A';
}

/// True when the formula equals one antecedent formula of the sequent once both are in their
/// canonical bracketing. Commas inside "[ ]" never split an antecedent formula.
bool OccursInAntecedent(const Text<80>& formula, const Text<80>& sequent,
                        formula::NotAFormula& fault);
bool OccursInAntecedent(const Text<80>& formula, const Text<80>& sequent);

/// True when the sequent is an axiom of a task of these arities; then name becomes "Ax" or "A=".
/// Otherwise name is left as it was. A text the test meets that is no formula is recorded in
/// fault (and the sequent is no axiom).
bool RecogniseAxiom(const Text<80>& sequent, const formula::Arities& arities, Text<2>& name,
                    formula::NotAFormula& fault);
bool RecogniseAxiom(const Text<80>& sequent, const formula::Arities& arities, Text<2>& name);

}  // namespace rules
