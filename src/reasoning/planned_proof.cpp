// A proof of every valid sequent by a fixed plan: a refutation tableau written in the rule steps
// of the calculus.
//
// The plan works on the formulas still to be used (the active ones) and keeps this invariant: in
// Prove the active formulas entail the succedent, in Refute they contradict each other (and the
// succedent is whatever the steps need). Each step replaces an active formula by smaller ones,
// as a tableau does, so the plan always ends:
// - the succedent is taken apart by its right rule ("├&", "├»", "├¬", "├v" when one disjunct
//   follows); an active conjunction or disjunction by its left rule, moved to the end first;
// - any other succedent is proved classically: "¬-", then "├¬" with the succedent itself (or,
//   for a long one, a letter), which leaves the active formulas and the negated succedent to
//   contradict each other;
// - a contradiction X, ¬X closes with "├¬" (after "¬-" when the succedent is no negation);
// - ¬¬X, ¬(XvY) and ¬(X»Y) give X; ¬X and ¬Y; X and ¬Y, each proved and brought into the
//   antecedent by "»-" and "├»"; ¬(X&Y) is refuted by proving X&Y; an implication X»Y by proving
//   X and bringing in Y.
// Formulas used stay in the antecedent, inert. Every step's premises come from the rule
// definitions, as in the other searches.
#include <vector>

#include "base/cp437.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/found_proof.hpp"
#include "reasoning/numbered_sequents.hpp"
#include "reasoning/shortest_search.hpp"

namespace reasoning {
namespace {

using K = rules::RuleKind;
using Active = std::vector<FormulaId>;

/// A sequent longer than this drops the formulas it does without before the plan goes on.
constexpr int kLongLine = 60;

struct Planner {
  Planner(SequentParts& p, const formula::Arities& a, int mostSteps)
      : parts(p), arities(a), b(p, a, mostSteps) {}

  SequentParts& parts;
  const formula::Arities& arities;
  ProofBuilder b;

  FormulaId S(FormulaId f) const { return Formula(parts, f).stripped; }
  Byte MainOf(FormulaId f) const { return Formula(parts, S(f)).main; }
  FormulaId Left(FormulaId f) const { return S(Formula(parts, S(f)).left); }
  FormulaId Right(FormulaId f) const { return S(Formula(parts, S(f)).right); }
  static Active Plus(Active v, FormulaId f) {
    v.push_back(f);
    return v;
  }
  static Active Minus(Active v, FormulaId f) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i] == f) {
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    return v;
  }

  int Apply(K kind, AntecedentId a, FormulaId c, FormulaId parameter, Premise (&premises)[2]) {
    return b.Apply(kind, {a, c}, parameter, premises);
  }
  int Leaf(Premise p) { return b.Leaf(p); }
  void Hang(int step, std::initializer_list<int> premises) { b.Hang(step, premises); }

  bool ActiveEntails(const Active& active, FormulaId c) {
    AntecedentId b = kEmptyAntecedent;
    for (FormulaId f : active) b = Extend(parts, b, f);
    return Entails(parts, b, c);
  }
  // The place of an active formula in the antecedent.
  int PlaceOf(AntecedentId a, FormulaId f) const {
    const AntecedentParts& list = Antecedent(parts, a);
    for (int i = list.count - 1; i >= 0; --i)
      if (S(list.entries[i]) == S(f)) return i;
    return -1;
  }

  // Takes an active conjunction or disjunction apart with its left rule (moved to the end first
  // by "S~"); false when there is none. go continues on each premise with the active formulas.
  template <typename Go>
  bool TakeApartLeft(AntecedentId a, FormulaId c, const Active& active, int& result, Go go) {
    for (FormulaId f : active) {
      const Byte m = MainOf(f);
      if (m != cp437::kAnd && m != cp437::kOr) continue;
      const int i = PlaceOf(a, f);
      int exchange = -1;
      Premise moved{a, c};
      if (i != Antecedent(parts, a).count - 1) exchange = b.Exchange({a, c}, i, moved);
      const Active rest = Minus(active, f);
      Premise p[2];
      int step;
      if (m == cp437::kAnd) {
        step = Apply(K::AndLeft, moved.antecedent, moved.succedent, kEmptyFormula, p);
        Hang(step, {go(p[0], Plus(Plus(rest, Left(f)), Right(f)))});
      } else {
        step = Apply(K::OrLeft, moved.antecedent, moved.succedent, kEmptyFormula, p);
        const int p1 = go(p[0], Plus(rest, Left(f)));
        const int p2 = go(p[1], Plus(rest, Right(f)));
        Hang(step, {p1, p2});
      }
      if (exchange >= 0) Hang(exchange, {step});
      result = exchange >= 0 ? exchange : step;
      return true;
    }
    return false;
  }

  // A long sequent first drops a formula it does without (one used already, else one the active
  // formulas do not need), moved to the end by S~ and dropped by S+, so that the lines the plan
  // adds still fit; -1 when it is short or has none to drop.
  template <typename Go>
  int Slim(Premise goal, const Active& active, bool refuting, Go go) {
    if (Antecedent(parts, goal.antecedent).textLength + 1 + Formula(parts, goal.succedent).length <=
        kLongLine)
      return -1;
    const int count = Antecedent(parts, goal.antecedent).count;
    auto isActive = [&active, this](FormulaId f) {
      for (FormulaId x : active)
        if (x == S(f)) return true;
      return false;
    };
    int drop = -1;
    for (int i = count - 1; i >= 0 && drop < 0; --i)
      if (!isActive(Antecedent(parts, goal.antecedent).entries[i])) drop = i;
    Active rest = active;
    for (int i = count - 1; i >= 0 && drop < 0; --i) {
      const Active without = Minus(active, S(Antecedent(parts, goal.antecedent).entries[i]));
      const bool stillDoes =
          refuting ? !Satisfiable(without) : ActiveEntails(without, goal.succedent);
      if (stillDoes) {
        drop = i;
        rest = without;
      }
    }
    if (drop < 0) return -1;
    int exchange = -1;
    Premise moved = goal;
    if (drop != count - 1) exchange = b.Exchange(goal, drop, moved);
    Premise p[2];
    const int weaken = b.Apply(K::Weakening, moved, kEmptyFormula, p);
    Hang(weaken, {go(p[0], rest)});
    if (exchange < 0) return weaken;
    Hang(exchange, {weaken});
    return exchange;
  }
  bool Satisfiable(const Active& active) {
    AntecedentId a = kEmptyAntecedent;
    for (FormulaId f : active) a = Extend(parts, a, f);
    // Unsatisfiable exactly when it entails the negation of one of its formulas, or when it is
    // empty (never: the empty set is satisfiable).
    if (active.empty()) return true;
    return !Entails(parts, a, NegatedForPremise(parts, active.front()));
  }

  int Prove(Premise goal, const Active& active) {
    const AntecedentId a = goal.antecedent;
    const FormulaId c = goal.succedent;
    if (b.Failed()) return b.Leaf(goal);
    if (!AxiomNameOf(parts, a, c, arities).Empty()) return Leaf(goal);
    if (const int slim =
            Slim(goal, active, false, [this](Premise q, const Active& v) { return Prove(q, v); });
        slim >= 0)
      return slim;
    const FormulaId cs = S(c);
    Premise p[2];
    switch (MainOf(cs)) {
      case cp437::kAnd: {
        const int step = Apply(K::AndRight, a, c, kEmptyFormula, p);
        const int p1 = Prove(p[0], active);
        Hang(step, {p1, Prove(p[1], active)});
        return step;
      }
      case cp437::kImplies: {
        const int step = Apply(K::ImpliesRight, a, c, kEmptyFormula, p);
        Hang(step, {Prove(p[0], Plus(active, Left(cs)))});
        return step;
      }
      case cp437::kNot: {
        // ├¬ with the operand itself: its first premise is an axiom.
        const FormulaId x = Right(cs);
        const int step = Apply(K::NotRight, a, c, x, p);
        const int p1 = Leaf(p[0]);
        Hang(step, {p1, Refute(p[1], Plus(active, x))});
        return step;
      }
      default:
        break;
    }
    int result;
    if (TakeApartLeft(a, c, active, result,
                      [this](Premise q, const Active& v) { return Prove(q, v); }))
      return result;
    if (MainOf(cs) == cp437::kOr) {
      for (K kind : {K::OrRightFirst, K::OrRightSecond}) {
        if (!ActiveEntails(active, kind == K::OrRightFirst ? Left(cs) : Right(cs))) continue;
        const int step = Apply(kind, a, c, kEmptyFormula, p);
        Hang(step, {Prove(p[0], active)});
        return step;
      }
    }
    return Classically(goal, active);
  }

  // ¬-, then ├¬ with the succedent itself (or with a letter of a long one, so that the lemmas
  // stay short): the active formulas and the negated succedent contradict each other.
  int Classically(Premise goal, const Active& active) {
    const FormulaId cs = S(goal.succedent);
    Premise p[2];
    const int outer = Apply(K::DoubleNegation, goal.antecedent, goal.succedent, kEmptyFormula, p);
    const FormulaParts& text = Formula(parts, cs);
    FormulaId b = cs;
    if (text.length > 2) {
      for (int i = 0; i < text.length; ++i)
        if (formula::IsPredicateLetter(text.text[i])) {
          b = InternFormula(parts, {reinterpret_cast<const char*>(text.text + i), 1});
          break;
        }
    }
    Premise q[2];
    const int inner = Apply(K::NotRight, p[0].antecedent, p[0].succedent, b, q);
    // The formula ├¬ adds to the antecedent: ¬C.
    const Active withNotC = Plus(active, Antecedent(parts, q[0].antecedent).last);
    const int p1 = Refute(q[0], withNotC);
    const int p2 = b == cs ? Leaf(q[1]) : Refute(q[1], withNotC);
    Hang(inner, {p1, p2});
    Hang(outer, {inner});
    return outer;
  }

  // The succedent from a contradiction: ├¬ (after ¬- when it is no negation) with the formula b,
  // whose first premise lemma proves and whose second is the axiom ¬b.
  template <typename Lemma>
  int Contradiction(Premise goal, FormulaId b, Lemma lemma) {
    Premise p[2];
    if (MainOf(goal.succedent) == cp437::kNot) {
      const int step = Apply(K::NotRight, goal.antecedent, goal.succedent, b, p);
      const int p1 = lemma(p[0]);
      Hang(step, {p1, Leaf(p[1])});
      return step;
    }
    const int outer = Apply(K::DoubleNegation, goal.antecedent, goal.succedent, kEmptyFormula, p);
    Premise q[2];
    const int inner = Apply(K::NotRight, p[0].antecedent, p[0].succedent, b, q);
    const int p1 = lemma(q[0]);
    Hang(inner, {p1, Leaf(q[1])});
    Hang(outer, {inner});
    return outer;
  }

  // The succedent through the lemma x: "»-" with x (proved by prove), then "├»" brings x into
  // the antecedent and the refutation goes on there.
  template <typename ProveX>
  int Through(Premise goal, FormulaId x, const Active& active, ProveX prove) {
    Premise p[2];
    const int step = Apply(K::ModusPonens, goal.antecedent, goal.succedent, x, p);
    const int px = prove(p[0]);
    Premise q[2];
    const int bring = Apply(K::ImpliesRight, p[1].antecedent, p[1].succedent, kEmptyFormula, q);
    Hang(bring, {Refute(q[0], Plus(active, x))});
    Hang(step, {px, bring});
    return step;
  }

  // ¬x, when the antecedent holds ¬n and n follows from x: "├¬" with n.
  template <typename FromX>
  int NegationOf(Premise goal, FormulaId n, FromX fromX) {
    Premise p[2];
    const int step = Apply(K::NotRight, goal.antecedent, goal.succedent, n, p);
    const int p1 = fromX(p[0]);
    Hang(step, {p1, Leaf(p[1])});
    return step;
  }

  // x»y in the active formulas: x is proved, then y by "»-".
  int ImplicationUsed(Premise goal, FormulaId x, const Active& rest) {
    Premise p[2];
    const int step = Apply(K::ModusPonens, goal.antecedent, goal.succedent, x, p);
    const int p1 = Prove(p[0], rest);
    Hang(step, {p1, Leaf(p[1])});
    return step;
  }

  int Refute(Premise goal, const Active& active) {
    const AntecedentId a = goal.antecedent;
    const FormulaId f = goal.succedent;
    if (b.Failed()) return b.Leaf(goal);
    if (!AxiomNameOf(parts, a, f, arities).Empty()) return Leaf(goal);
    if (const int slim =
            Slim(goal, active, true, [this](Premise q, const Active& v) { return Refute(q, v); });
        slim >= 0)
      return slim;
    int result;
    if (TakeApartLeft(a, f, active, result,
                      [this](Premise q, const Active& v) { return Refute(q, v); }))
      return result;
    for (FormulaId y : active) {
      if (MainOf(y) != cp437::kNot) continue;
      const std::uint32_t wanted = CanonicalOf(parts, Right(y));
      for (FormulaId z : active)
        if (CanonicalOf(parts, z) == wanted)
          return Contradiction(goal, S(z), [this](Premise q) { return Leaf(q); });
    }
    for (FormulaId y : active) {
      if (MainOf(y) != cp437::kNot) continue;
      const FormulaId x = Right(y);
      const Active rest = Minus(active, y);
      switch (MainOf(x)) {
        case cp437::kNot: {
          // ¬¬X gives X by ¬-.
          const FormulaId inner = Right(x);
          return Through(goal, inner, rest, [this](Premise q) {
            Premise p[2];
            const int step = Apply(K::DoubleNegation, q.antecedent, q.succedent, kEmptyFormula, p);
            Hang(step, {Leaf(p[0])});
            return step;
          });
        }
        case cp437::kOr: {
          // ¬(XvY) gives ¬X, then ¬Y: X, and Y, would each prove XvY.
          const FormulaId l = Left(x), r = Right(x);
          auto disjunct = [this, x](K kind) {
            return [this, x, kind](Premise q) {
              return NegationOf(q, x, [this, kind](Premise withX) {
                Premise p[2];
                const int step = Apply(kind, withX.antecedent, withX.succedent, kEmptyFormula, p);
                Hang(step, {Leaf(p[0])});
                return step;
              });
            };
          };
          Premise p[2];
          const FormulaId notL = NegatedForPremise(parts, l);
          const int step = Apply(K::ModusPonens, a, f, notL, p);
          const int pl = disjunct(K::OrRightFirst)(p[0]);
          Premise q[2];
          const int bring =
              Apply(K::ImpliesRight, p[1].antecedent, p[1].succedent, kEmptyFormula, q);
          Hang(bring, {Through(q[0], NegatedForPremise(parts, r), Plus(rest, notL),
                               disjunct(K::OrRightSecond))});
          Hang(step, {pl, bring});
          return step;
        }
        case cp437::kImplies: {
          // ¬(X»Y) gives X (¬X would prove X»Y), then ¬Y (Y would prove X»Y).
          const FormulaId l = Left(x), r = Right(x);
          Premise p[2];
          const int step = Apply(K::ModusPonens, a, f, l, p);
          // X: ¬-, then ├¬ with X»Y, whose first premise ¬X,X├Y is a contradiction.
          Premise d[2];
          const int proofOfL =
              Apply(K::DoubleNegation, p[0].antecedent, p[0].succedent, kEmptyFormula, d);
          Premise n[2];
          const int inner = Apply(K::NotRight, d[0].antecedent, d[0].succedent, x, n);
          Premise m[2];
          const int imp = Apply(K::ImpliesRight, n[0].antecedent, n[0].succedent, kEmptyFormula, m);
          Hang(imp, {Contradiction(m[0], l, [this](Premise q) { return Leaf(q); })});
          Hang(inner, {imp, Leaf(n[1])});
          Hang(proofOfL, {inner});
          Premise q[2];
          const int bring =
              Apply(K::ImpliesRight, p[1].antecedent, p[1].succedent, kEmptyFormula, q);
          Hang(bring,
               {Through(q[0], NegatedForPremise(parts, r), Plus(rest, l), [this, x](Premise g) {
                 return NegationOf(g, x, [this](Premise withY) {
                   Premise w[2];
                   const int s =
                       Apply(K::ImpliesRight, withY.antecedent, withY.succedent, kEmptyFormula, w);
                   Hang(s, {Leaf(w[0])});
                   return s;
                 });
               })});
          Hang(step, {proofOfL, bring});
          return step;
        }
        case cp437::kAnd:
          // ¬(X&Y): X&Y is proved, and contradicts it.
          return Contradiction(goal, x, [this, &rest](Premise q) { return Prove(q, rest); });
        default:
          break;
      }
    }
    for (FormulaId y : active) {
      if (MainOf(y) != cp437::kImplies) continue;
      // X»Y: X is proved, then Y by "»-" and brought into the antecedent.
      const FormulaId l = Left(y), r = Right(y);
      const Active rest = Minus(active, y);
      return Through(goal, r, rest,
                     [this, l, &rest](Premise q) { return ImplicationUsed(q, l, rest); });
    }
    // The active formulas do not contradict each other: the goal was not valid.
    b.Fail();
    return b.Leaf(goal);
  }
};

}  // namespace

FoundProof BuildPlannedProof(SequentParts& parts, Premise goal, const formula::Arities& arities,
                             int mostSteps) {
  if (!Entails(parts, goal.antecedent, goal.succedent)) return {};
  Planner planner(parts, arities, mostSteps);
  const AntecedentParts& list = Antecedent(parts, goal.antecedent);
  Active active;
  for (int i = 0; i < list.count; ++i) active.push_back(planner.S(list.entries[i]));
  const int root = planner.Prove(goal, active);
  return planner.b.Finish(root);
}

}  // namespace reasoning
