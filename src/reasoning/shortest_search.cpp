// The shortest propositional proof: the space of rule steps the cost-bounded search
// (cost_search.hpp) goes through for a propositional goal.
#include "reasoning/shortest_search.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "reasoning/cost_search.hpp"
#include "reasoning/number_table.hpp"
#include "reasoning/numbered_sequents.hpp"
#include "rules/axioms.hpp"
#include "rules/definitions.hpp"
#include "rules/patterns.hpp"

namespace reasoning {
namespace {

using K = rules::RuleKind;

// The rule steps of a propositional sequent: the rules of kinds 1 to 9, weakening, and the
// exchange that brings a conjunction or a disjunction to the end for its left rule. A sequent is
// worth searching only when it is valid; each antecedent formula it cannot do without closes a
// leaf of its own.
struct PropositionalSpace {
  PropositionalSpace(SequentParts& p, const formula::Arities& a)
      : parts(p),
        arities(a),
        candidates(p.tables),
        implications(p.tables) {}

  SequentParts& parts;
  const formula::Arities& arities;
  std::pmr::vector<FormulaId> candidates;
  PairTable implications;

  /// What the space's tables take when they grow next.
  std::size_t GrowthBytes() const { return GrownBytes(candidates) + implications.GrowthBytes(); }

  FormulaId Stripped(FormulaId f) const { return Formula(parts, f).stripped; }
  Byte MainOf(FormulaId f) const { return Formula(parts, Stripped(f)).main; }

  void Classify(AntecedentId a, FormulaId c, CostEntry& e) {
    const Text<2> axiom = AxiomNameOf(parts, a, c, arities);
    if (!axiom.Empty()) {
      e.axiom = axiom == rules::kAxiomName ? 1 : 2;
      e.exact = e.lower = 1;
    } else if (!Entails(parts, a, c)) {
      e.lower = kInfiniteCost;
    } else {
      // Each antecedent formula the sequent cannot do without closes a leaf of its own.
      e.lower = KeptCost(std::max(2, 2 * NecessaryFormulaCount(parts, a, c) - 1));
    }
  }

  // The rule applied to the sequent with the parameter, when its premises fit on a line; for a
  // two-premise rule only when the first premise is valid and leaves room for the second
  // within the bound.
  template <K kRule>
  void PushRule(CostSearch<PropositionalSpace>& search, AntecedentId a, FormulaId c,
                FormulaId parameter, int bound) {
    RememberingSequents numbered{{parts}, implications};
    CostStep step;
    step.parameter = parameter;
    PushRuleStep<kRule>(search, numbered, parts, a, c, step, bound);
  }

  // Every rule step that fits the sequent and gives valid premises of at most 80 characters.
  void Generate(CostSearch<PropositionalSpace>& search, AntecedentId a, FormulaId c,
                FirstStep first, int bound) {
    // Copies: the steps below make new formulas and antecedents, which may move the tables.
    const Byte succedentMain = Formula(parts, Stripped(c)).main;
    const int count = Antecedent(parts, a).count;
    const FormulaId last = Antecedent(parts, a).last;
    const AntecedentId prefix = Antecedent(parts, a).prefix;
    PushConnectiveSteps(*this, search, a, c, count > 0 ? MainOf(last) : 0, succedentMain, first,
                        bound, candidates, [](FormulaId) { return true; });
    if (first != FirstStep::Any) return;
    // S~ is worth taking only to bring a conjunction or a disjunction to the end for its left
    // rule; S+ drops the last formula.
    const FormulaId cs = Stripped(c);
    for (int i = 0; i + 1 < count; ++i) {
      const Byte m = MainOf(Antecedent(parts, a).entries[i]);
      if (m == cp437::kAnd || m == cp437::kOr)
        search.Push(CostStepOf(K::Exchange, {MoveToEnd(parts, a, i), cs}));
    }
    if (count > 0) search.Push(CostStepOf(K::Weakening, {prefix, cs}));
  }

  void AddCandidate(FormulaId f) {
    if (std::find(candidates.begin(), candidates.end(), f) == candidates.end())
      candidates.push_back(f);
  }
  void AddSubformulas(FormulaId f) {
    const FormulaId s = Stripped(f);
    if (std::find(candidates.begin(), candidates.end(), s) != candidates.end()) return;
    candidates.push_back(s);
    const FormulaParts& p = Formula(parts, s);
    if (p.left != kEmptyFormula) AddSubformulas(p.left);
    if (p.right != kEmptyFormula) AddSubformulas(p.right);
  }
  // The formulas "»-" and "├¬" are given: the subformulas of the goal, their negations, and the
  // excluded middle of each of its letters.
  void MakeCandidates(Premise goal) {
    const AntecedentParts& list = Antecedent(parts, goal.antecedent);
    for (int i = 0; i < list.count; ++i) AddSubformulas(list.entries[i]);
    AddSubformulas(goal.succedent);
    const std::size_t subformulas = candidates.size();
    for (std::size_t i = 0; i < subformulas; ++i)
      AddCandidate(NegatedForPremise(parts, candidates[i]));
    const std::uint32_t letters =
        Antecedent(parts, goal.antecedent).letters | Formula(parts, goal.succedent).letters;
    for (Byte p = 'A'; p <= 'Z'; ++p)
      if (letters & (1u << LetterBit(p))) AddCandidate(ExcludedMiddleOf(parts, p));
  }
};

}  // namespace

ShortestAnswer FindShortestProof(SequentParts& parts, Premise goal, FirstStep first,
                                 const formula::Arities& arities, const SearchLimits& limits) {
  PropositionalSpace space(parts, arities);
  space.MakeCandidates(goal);
  CostSearch<PropositionalSpace> search(space, parts, limits);
  return search.Run(goal, first);
}

}  // namespace reasoning
