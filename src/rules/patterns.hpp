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
/// are Γ, A and Δ of the exchange rule, which depend on the formula chosen. (Always inlined: for
/// a rule known when the caller is compiled, the prover's, its tests fold away.)
template <class S>
[[gnu::always_inline]] inline void BindConclusion(S& s, const RuleDefinition& rule,
                                                  const typename S::Context& antecedent,
                                                  const typename S::Formula& succedent,
                                                  Bindings<S>& b) {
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
template <Piece kPiece, class S>
typename S::Formula PieceAt(S& s, const Bindings<S>& b) {
  if constexpr (kPiece == Piece::kA || kPiece == Piece::kFormulaWithA) return b.a;
  if constexpr (kPiece == Piece::kB) return b.b;
  if constexpr (kPiece == Piece::kC) return b.c;
  if constexpr (kPiece == Piece::kImplication) return s.Implication(b.a, b.b);
  if constexpr (kPiece == Piece::kNegatedB) return s.Negation(b.b);
  if constexpr (kPiece == Piece::kDoubleNegatedA) return s.DoubleNegation(b.a);
  if constexpr (S::kPredicateLogic && kPiece == Piece::kInstance)
    return s.Instance(b.a, b.variable, b.term);
  if constexpr (S::kPredicateLogic && kPiece == Piece::kEquation)
    return s.Equation(b.termA, b.termB);
  return {};
}

/// The same for a piece known only when the program runs.
template <class S>
typename S::Formula PieceOf(S& s, Piece piece, const Bindings<S>& b) {
  switch (piece) {
    case Piece::kA:
      return PieceAt<Piece::kA>(s, b);
    case Piece::kFormulaWithA:
      return PieceAt<Piece::kFormulaWithA>(s, b);
    case Piece::kB:
      return PieceAt<Piece::kB>(s, b);
    case Piece::kC:
      return PieceAt<Piece::kC>(s, b);
    case Piece::kImplication:
      return PieceAt<Piece::kImplication>(s, b);
    case Piece::kNegatedB:
      return PieceAt<Piece::kNegatedB>(s, b);
    case Piece::kDoubleNegatedA:
      return PieceAt<Piece::kDoubleNegatedA>(s, b);
    case Piece::kInstance:
      return PieceAt<Piece::kInstance>(s, b);
    case Piece::kEquation:
      return PieceAt<Piece::kEquation>(s, b);
    default:
      return {};
  }
}

/// One more antecedent piece after the context: Δ joined to it, or a formula at its end.
template <class S>
typename S::Context ExtendBy(S& s, const typename S::Context& context, Piece piece,
                             const Bindings<S>& b) {
  if (piece == Piece::kNone) return context;
  if (piece == Piece::kDelta) {
    if constexpr (S::kPredicateLogic) return s.Join(context, b.delta);
    return context;
  }
  return s.Extend(context, PieceOf(s, piece, b));
}

/// The sequent a pattern stands for: Γ, the antecedent pieces, the succedent piece.
template <class S>
typename S::Sequent Instantiate(S& s, const SequentPattern& pattern, const Bindings<S>& b) {
  typename S::Context context = b.gamma;
  for (Piece p : pattern.antecedent) context = ExtendBy(s, context, p, b);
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

/// The antecedent of a pattern known when the program is compiled.
template <SequentPattern kPattern, class S>
typename S::Context ContextOf(S& s, const Bindings<S>& b) {
  typename S::Context context = b.gamma;
  if constexpr (kPattern.antecedent[0] != Piece::kNone)
    context = s.Extend(context, PieceAt<kPattern.antecedent[0]>(s, b));
  if constexpr (kPattern.antecedent[1] != Piece::kNone)
    context = s.Extend(context, PieceAt<kPattern.antecedent[1]>(s, b));
  return context;
}

/// InstantiatePremises for a rule known when the program is compiled: the same premises, in
/// straight code, and the antecedent built once when both premises share it. Rules without Δ
/// only (the prover's).
template <RuleKind kKind, class S>
int InstantiatePremisesOf(S& s, const Bindings<S>& b, typename S::Sequent (&premises)[2]) {
  constexpr const RuleDefinition& rule = Definition(kKind);
  static_assert(rule.premiseCount >= 1 && rule.premiseCount <= 2);
  const typename S::Context first = ContextOf<rule.premises[0]>(s, b);
  premises[0] = s.Make(first, PieceAt<rule.premises[0].succedent>(s, b));
  if constexpr (rule.premiseCount == 2) {
    constexpr SequentPattern second = rule.premises[1];
    if constexpr (second.antecedent == rule.premises[0].antecedent)
      premises[1] = s.Make(first, PieceAt<second.succedent>(s, b));
    else
      premises[1] = s.Make(ContextOf<second>(s, b), PieceAt<second.succedent>(s, b));
  }
  return rule.premiseCount;
}

}  // namespace rules
