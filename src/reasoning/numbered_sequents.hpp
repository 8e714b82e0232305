// The prover's sequents as the rule patterns read and build them: the numbered formulas and
// antecedents of a request, and the same sequents reckoned by the lengths of their texts only.
// Every search of the prover builds premises through these, with the rule definitions.
#pragma once

#include "base/cp437.hpp"
#include "formula/syntax.hpp"
#include "reasoning/sequent_parts.hpp"
#include "rules/patterns.hpp"

namespace reasoning {

/// Whether the connective joins two formulas: "&", "v" or "»".
inline bool IsTwoPlaceConnective(Byte c) {
  return c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies;
}

// The sequents of the search as the rule patterns read and build them: numbered formulas and
// antecedents of the request.
struct NumberedSequents {
  using Formula = FormulaId;
  using Context = AntecedentId;
  using Sequent = Premise;
  static constexpr bool kPredicateLogic = false;

  SequentParts& parts;

  FormulaId Stripped(FormulaId f) const { return reasoning::Formula(parts, f).stripped; }
  Byte Main(FormulaId f) const { return reasoning::Formula(parts, f).main; }
  FormulaId LeftOf(FormulaId f) const { return reasoning::Formula(parts, f).left; }
  FormulaId RightOf(FormulaId f) const { return reasoning::Formula(parts, f).right; }
  FormulaId Last(AntecedentId a) const { return reasoning::Antecedent(parts, a).last; }
  AntecedentId AllButLast(AntecedentId a) const { return reasoning::Antecedent(parts, a).prefix; }
  AntecedentId Extend(AntecedentId a, FormulaId f) { return reasoning::Extend(parts, a, f); }
  // A»B: each side in parentheses when it is an implication.
  FormulaId Implication(FormulaId a, FormulaId b) {
    Text<80> t;
    const bool groupA = Main(a) == cp437::kImplies;
    const bool groupB = Main(b) == cp437::kImplies;
    if (groupA) t.Append('(');
    t.Append(TextOf(parts, a));
    if (groupA) t.Append(')');
    t.Append(cp437::kImplies);
    if (groupB) t.Append('(');
    t.Append(TextOf(parts, b));
    if (groupB) t.Append(')');
    return InternFormula(
        parts, {reinterpret_cast<const char*>(t.Data()), static_cast<size_t>(t.Length())});
  }
  FormulaId Negation(FormulaId b) { return NegatedForPremise(parts, b); }
  FormulaId DoubleNegation(FormulaId a) { return DoubleNegatedForPremise(parts, a); }
  Premise Make(AntecedentId a, FormulaId f) const { return {a, f}; }
};

// The same sequents reckoned by the lengths of their texts only, so that an application whose
// premise would pass a line is dropped before anything of it is built.
struct LengthOnly {
  struct Formula {
    int length = 0;
    Byte main = 0;
  };
  struct Context {
    int length = 0;
    int count = 0;
  };
  using Sequent = int;
  static constexpr bool kPredicateLogic = false;

  static int Grouped(const Formula& f, bool group) { return f.length + (group ? 2 : 0); }
  Context Extend(const Context& a, const Formula& f) const {
    return {a.length + (a.count > 0 ? 1 : 0) + f.length, a.count + 1};
  }
  Formula Implication(const Formula& a, const Formula& b) const {
    return {Grouped(a, a.main == cp437::kImplies) + 1 + Grouped(b, b.main == cp437::kImplies),
            cp437::kImplies};
  }
  Formula Negation(const Formula& b) const {
    return {1 + Grouped(b, IsTwoPlaceConnective(b.main)), cp437::kNot};
  }
  Formula DoubleNegation(const Formula& a) const {
    return {2 + Grouped(a, IsTwoPlaceConnective(a.main)), cp437::kNot};
  }
  int Make(const Context& a, const Formula& f) const { return a.length + 1 + f.length; }
};

// The lengths of what a binding holds.
template <class S>
rules::Bindings<LengthOnly> LengthsOf(const SequentParts& parts, const rules::Bindings<S>& b) {
  auto formula = [&parts](FormulaId f) {
    const FormulaParts& p = Formula(parts, f);
    return LengthOnly::Formula{p.length, p.main};
  };
  const AntecedentParts& gamma = Antecedent(parts, b.gamma);
  rules::Bindings<LengthOnly> lengths;
  lengths.gamma = {gamma.textLength, gamma.count};
  lengths.a = formula(b.a);
  lengths.b = formula(b.b);
  lengths.c = formula(b.c);
  return lengths;
}

/// The axiom test on a sequent of the request: "Ax" when the succedent is one of the antecedent
/// formulas up to redundant parentheses, "A=" for the equality axioms (in a propositional
/// sequent only P»P, as the task's arities decide); empty when it is none.
Text<2> AxiomNameOf(SequentParts& parts, AntecedentId a, FormulaId c,
                    const formula::Arities& arities);

}  // namespace reasoning
