// Reading a rule's conclusion pattern in a sequent and building its premises from its premise
// patterns, for any representation of sequents.
//
// The rule step on the screen and the check of a stored step work on texts (rule_step.hpp); the
// prover works on its own numbered formulas and antecedents, and also reckons the lengths of
// the premises before it builds them. All three use the functions below with the definitions of
// definitions.hpp, so a rule's premises are worked out in one place.
//
// A representation S of sequents provides:
//   S::Formula, S::Context (an antecedent), S::Sequent        value types
//   S::kPredicateLogic                                       whether it has quantifiers and terms
//   Formula Stripped(Formula)          without the parentheses that enclose all of it
//   Byte Main(Formula)                 the main connective of the stripped formula
//   Formula LeftOf(Formula), RightOf(Formula)   the stripped formula before and after its main
//                                      connective ("¬": empty, and the operand)
//   Formula Last(Context), Context AllButLast(Context)
//   Context Extend(Context, Formula)   one more formula at the end
//   Formula Implication(Formula, Formula), Negation(Formula), DoubleNegation(Formula)
//                                      A»B, ¬B, ¬¬A, grouped as the pieces of definitions.hpp say
//   Sequent Make(Context, Formula)
// and, with predicate logic:
//   void BindQuantified(Formula f, Bindings<S>&)   the variable x and the scope A of ÅxA, ÉxA
//   Context Join(Context, Context)     Γ and Δ
//   Formula Instance(Formula a, Byte x, Byte t), Formula Equation(Byte a, Byte b)
#pragma once

#include "base/cp437.hpp"
#include "rules/definitions.hpp"

namespace rules {

/// What the letters of a rule's patterns stand for in one step: read from the conclusion, or
/// given by the step's parameters.
template <class S>
struct Bindings {
  typename S::Context gamma{}, delta{};
  typename S::Formula a{}, b{}, c{};
  Byte variable = ' ', term = ' ', termA = ' ', termB = ' ';
};

/// Reads the conclusion of a rule step, given as its antecedent and succedent: Γ (the whole
/// antecedent, or all but its last formula when the pattern names one), the parts of the
/// formula the rule takes apart (A and B of a two-place connective, A of "¬", x and A of a
/// quantifier), and the letter that stands for the succedent. Which parts fit the rule is not
/// asked here; formulas the pattern does not fix (parameters) are left to the caller, and so
/// are Γ, A and Δ of the exchange rule, which depend on the formula chosen.
template <class S>
void BindConclusion(S& s, const RuleDefinition& rule, const typename S::Context& antecedent,
                    const typename S::Formula& succedent, Bindings<S>& b) {
  const SequentPattern& c = rule.conclusion;
  const typename S::Formula whole = s.Stripped(succedent);
  b.c = whole;
  b.gamma = c.antecedent[0] == Piece::kNone ? antecedent : s.AllButLast(antecedent);
  switch (c.succedent) {
    case Piece::kA:
      b.a = whole;
      break;
    case Piece::kB:
      b.b = whole;
      break;
    default:
      break;
  }
  const Principal where = PrincipalOf(rule);
  if (where == Principal::kNone) return;
  const typename S::Formula f =
      where == Principal::kSuccedent ? whole : s.Stripped(s.Last(antecedent));
  const Byte connective = rule.connective;
  if (connective == cp437::kForAll || connective == cp437::kExists) {
    if constexpr (S::kPredicateLogic) s.BindQuantified(f, b);
    return;
  }
  if (connective != cp437::kNot) b.a = s.Stripped(s.LeftOf(f));
  (connective == cp437::kNot ? b.a : b.b) = s.Stripped(s.RightOf(f));
}

/// The formula that a piece of a premise pattern stands for.
template <class S>
typename S::Formula PieceOf(S& s, Piece piece, const Bindings<S>& b) {
  switch (piece) {
    case Piece::kA:
    case Piece::kFormulaWithA:
      return b.a;
    case Piece::kB:
      return b.b;
    case Piece::kC:
      return b.c;
    case Piece::kImplication:
      return s.Implication(b.a, b.b);
    case Piece::kNegatedB:
      return s.Negation(b.b);
    case Piece::kDoubleNegatedA:
      return s.DoubleNegation(b.a);
    case Piece::kInstance:
      if constexpr (S::kPredicateLogic) return s.Instance(b.a, b.variable, b.term);
      break;
    case Piece::kEquation:
      if constexpr (S::kPredicateLogic) return s.Equation(b.termA, b.termB);
      break;
    default:
      break;
  }
  return {};
}

/// The sequent a pattern stands for: Γ, the antecedent pieces, the succedent piece.
template <class S>
typename S::Sequent Instantiate(S& s, const SequentPattern& pattern, const Bindings<S>& b) {
  typename S::Context context = b.gamma;
  for (Piece p : pattern.antecedent) {
    if (p == Piece::kNone) continue;
    if (p == Piece::kDelta) {
      if constexpr (S::kPredicateLogic) context = s.Join(context, b.delta);
    } else {
      context = s.Extend(context, PieceOf(s, p, b));
    }
  }
  return s.Make(context, PieceOf(s, pattern.succedent, b));
}

/// The premises of a rule step in order; returns their number.
template <class S>
int InstantiatePremises(S& s, const RuleDefinition& rule, const Bindings<S>& b,
                        typename S::Sequent (&premises)[2]) {
  const int count = rule.premiseCount < 2 ? rule.premiseCount : 2;
  for (int k = 0; k < count; ++k) premises[k] = Instantiate(s, rule.premises[k], b);
  return count;
}

}  // namespace rules
