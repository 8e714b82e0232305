// The axiom test of the axiom command and of the prover.
#include "rules/axioms.hpp"

#include "base/cp437.hpp"
#include "formula/syntax.hpp"
#include "formula/text_ops.hpp"

namespace rules {
namespace {

using base::Byte;

// The number of arguments written in an atom's list: 0 for a letter without "[".
int WrittenArgumentCount(const Text<80>& atom) {
  if (atom[2] != '[') return 0;
  int n = 1;
  for (int i = 3; i <= atom.Length(); ++i)
    if (atom[i] == ',') ++n;
  return n;
}

// The i-th argument of an atom: the arguments start after the letter and "[", and each runs up
// to the next "," or "]" or the end of the text.
Text<80> Argument(const Text<80>& atom, int i) {
  int start = 3;
  for (int k = 1;; ++k) {
    int end = start;
    while (end <= atom.Length() && atom[end] != ',' && atom[end] != ']') ++end;
    if (k == i) return atom.Copy(start, end - start);
    start = end + 1;
  }
}

bool EquationInAntecedent(const Text<80>& left, const Text<80>& right, const Text<80>& sequent,
                          formula::NotAFormula& fault) {
  return OccursInAntecedent(left + "=" + right, sequent, fault);
}

// a=b»c=d with a=c and b=d in the antecedent.
bool IsEquationSubstitution(const Text<80>& l, const Text<80>& r, const Text<80>& sequent,
                            formula::NotAFormula& fault) {
  const int el = l.Pos('=');
  const int er = r.Pos('=');
  return EquationInAntecedent(l.Left(el - 1), r.Left(er - 1), sequent, fault) &&
         EquationInAntecedent(l.From(el + 1), r.From(er + 1), sequent, fault);
}

// P[a1,...,an]»P[b1,...,bn] with every ai=bi in the antecedent.
bool IsPredicateSubstitution(const Text<80>& l, const Text<80>& r, const Text<80>& sequent,
                             const formula::Arities& arities, formula::NotAFormula& fault) {
  int n = formula::ArityOf(arities, l.First());
  if (n == -1) n = WrittenArgumentCount(l);
  // An atom whose written arguments disagree with its letter's arity (possible only in a goal
  // that was never checked) is no instance of the axiom: pairing its arguments would be unsound.
  if (WrittenArgumentCount(l) != n || WrittenArgumentCount(r) != n) return false;
  for (int i = 1; i <= n; ++i)
    if (!EquationInAntecedent(Argument(l, i), Argument(r, i), sequent, fault)) return false;
  return true;
}

}  // namespace

bool OccursInAntecedent(const Text<80>& formula, const Text<80>& sequent,
                        formula::NotAFormula& fault) {
  if (formula.Empty()) return false;
  const Text<255> wanted = formula::FullyParenthesize(formula, fault);
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  int start = 1;
  int depth = 0;
  for (int i = 1; i <= turnstile; ++i) {
    const Byte c = sequent[i];
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c == cp437::kTurnstile || (c == ',' && depth == 0)) {
      const Text<80> piece = sequent.Copy(start, i - start);
      if (!piece.Empty() && formula::FullyParenthesize(piece, fault) == wanted) return true;
      start = i + 1;
    }
  }
  return false;
}

bool OccursInAntecedent(const Text<80>& formula, const Text<80>& sequent) {
  formula::NotAFormula ignored;
  return OccursInAntecedent(formula, sequent, ignored);
}

namespace {

// The axiom test; a text that is no formula is recorded, and the test goes on as far as it can.
bool IsAxiom(const Text<80>& sequent, const formula::Arities& arities, Text<2>& name,
             formula::NotAFormula& fault) {
  Text<80> t = formula::Succedent(sequent);
  if (t.Empty()) return false;
  if (OccursInAntecedent(t, sequent, fault)) {
    name = kAxiomName;
    return true;
  }
  // The main connective is read from the formula without its enclosing parentheses.
  formula::StripOuterParens(t);
  const Byte main = formula::MainConnective(t, fault);
  if (main == '=') {
    const int e = t.Pos('=');
    if (t.Left(e - 1) == t.From(e + 1)) {
      name = kEqualityAxiomName;
      return true;
    }
    return false;
  }
  if (main != cp437::kImplies) return false;
  const int p = formula::MainConnectivePos(t, fault);
  Text<80> l = t.Left(p - 1);
  Text<80> r = t.From(p + 1);
  formula::StripOuterParens(l);
  formula::StripOuterParens(r);
  const Byte ml = formula::MainConnective(l, fault);
  const Byte mr = formula::MainConnective(r, fault);
  if (ml == '=' && mr == '=' && IsEquationSubstitution(l, r, sequent, fault)) {
    name = kEqualityAxiomName;
    return true;
  }
  if (formula::IsPredicateLetter(ml) && mr == ml &&
      IsPredicateSubstitution(l, r, sequent, arities, fault)) {
    name = kEqualityAxiomName;
    return true;
  }
  return false;
}

}  // namespace

bool RecogniseAxiom(const Text<80>& sequent, const formula::Arities& arities, Text<2>& name,
                    formula::NotAFormula& fault) {
  Text<2> found = name;
  const bool axiom = IsAxiom(sequent, arities, found, fault);
  if (!axiom || fault.found) return false;
  name = found;
  return true;
}

bool RecogniseAxiom(const Text<80>& sequent, const formula::Arities& arities, Text<2>& name) {
  formula::NotAFormula ignored;
  return RecogniseAxiom(sequent, arities, name, ignored);
}

}  // namespace rules
