// The space of rule steps of the first-order search.
#include "reasoning/first_order_search.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/cost_search.hpp"
#include "reasoning/finite_models.hpp"
#include "reasoning/numbered_sequents.hpp"
#include "rules/axioms.hpp"
#include "rules/patterns.hpp"
#include "rules/step_check.hpp"

namespace reasoning {
namespace {

using K = rules::RuleKind;
using formula::Occurrence;

/// The formulas "»-" and "├¬" may be given, at most.
constexpr std::size_t kMostCandidates = 96;
/// R= puts b for every nonempty set of its free occurrences while they are this few, else for
/// all of them and for each alone.
constexpr int kMostSubsetOccurrences = 3;
/// The 21 variables in the order a new one is taken.
constexpr const char kVariables[] = "abcdeijklmnoprstuwxyz";

bool IsQuantifier(Byte c) {
  return c == cp437::kForAll || c == cp437::kExists;
}

std::string_view View(const Text<80>& t) {
  return {reinterpret_cast<const char*>(t.Data()), static_cast<size_t>(t.Length())};
}

// Whether positions from to to of the text form a formula the search takes apart.
bool IsFormulaText(const Text<80>& s, int from, int to) {
  if (from > to) return false;
  // Enclosing parentheses.
  while (s[from] == '(' && s[to] == ')') {
    int depth = 0, close = 0;
    for (int i = from; i <= to && close == 0; ++i) {
      if (s[i] == '(') ++depth;
      if (s[i] == ')' && --depth == 0) close = i;
    }
    if (close != to) break;
    ++from;
    --to;
    if (from > to) return false;
  }
  int depth = 0, implies = 0, orPos = 0, andPos = 0;
  for (int i = from; i <= to; ++i) {
    const Byte c = s[i];
    const int here = c == '(' ? depth + 1 : depth;
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return false;
    if (here != 0 || i == from || i == to) continue;
    if (c == cp437::kImplies) implies = i;
    if (c == cp437::kOr) orPos = i;
    if (c == cp437::kAnd) andPos = i;
  }
  if (depth != 0) return false;
  const int at = implies ? implies : orPos ? orPos : andPos;
  if (at) return IsFormulaText(s, from, at - 1) && IsFormulaText(s, at + 1, to);
  const Byte first = s[from];
  if (first == cp437::kNot) return IsFormulaText(s, from + 1, to);
  if (IsQuantifier(first))
    return formula::IsVariable(s[from + 1]) && IsFormulaText(s, from + 2, to);
  if (formula::IsPredicateLetter(first)) {
    if (from == to) return true;
    if (s[from + 1] != '[' || s[to] != ']' || to - from < 3) return false;
    for (int i = from + 2; i < to; ++i)
      if ((i - from) % 2 == 0 ? !formula::IsVariable(s[i]) : s[i] != ',') return false;
    return (to - from) % 2 == 1;
  }
  return to - from == 2 && formula::IsVariable(first) && s[from + 1] == '=' &&
         formula::IsVariable(s[to]);
}

// The sequents of the search as the rule patterns read and build them, with quantifiers and
// terms: instances are made as the rule step makes them, on the text of the scope.
struct FirstOrderSequents : RememberingSequents {
  static constexpr bool kPredicateLogic = true;
  PairTable& instances;

  void BindQuantified(FormulaId f, rules::Bindings<FirstOrderSequents>& b) {
    b.variable = reasoning::Formula(parts, f).text[1];
    b.a = Stripped(reasoning::Formula(parts, f).right);
  }
  AntecedentId Join(AntecedentId a, AntecedentId) const { return a; }
  FormulaId Instance(FormulaId scope, Byte variable, Byte term) {
    std::size_t slot;
    const std::uint32_t key = static_cast<std::uint32_t>(variable) << 8 | term;
    const std::uint32_t found = instances.Find(scope, key, slot);
    if (found != PairTable::kFree) return found;
    const Text<80> a(TextOf(parts, scope));
    Text<80> result = a;
    for (int i = 1; i <= a.Length(); ++i)
      if (a[i] == variable && formula::OccurrenceKind(a, i, variable) == Occurrence::Free)
        result.Set(i, term);
    const FormulaId made = InternFormula(parts, View(result));
    instances.Insert(scope, key, made, slot);
    return made;
  }
  FormulaId Equation(Byte a, Byte b) {
    const Byte t[3] = {a, '=', b};
    return InternFormula(parts, {reinterpret_cast<const char*>(t), 3});
  }
};

struct FirstOrderSpace {
  FirstOrderSpace(SequentParts& p, rules::LanguageLevel l, const formula::Arities& a)
      : parts(p),
        level(l),
        arities(a),
        models(p, p.tables),
        candidates(p.tables),
        implications(p.tables),
        instances(p.tables),
        freeOf(p.tables),
        occursOf(p.tables),
        quantifiedOf(p.tables),
        freeInAntecedent(p.tables),
        occursInAntecedent(p.tables) {}

  SequentParts& parts;
  rules::LanguageLevel level;
  const formula::Arities& arities;
  FiniteModels models;
  std::pmr::vector<FormulaId> candidates;
  PairTable implications;
  PairTable instances;
  /// The variables free in a formula, all that occur in it, and those a quantifier of it names,
  /// once worked out (bit 31 set).
  std::pmr::vector<VariableSet> freeOf, occursOf, quantifiedOf;
  std::pmr::vector<VariableSet> freeInAntecedent, occursInAntecedent;
  /// The goal's variables, and the one new variable a term may be.
  VariableSet goalVariables = 0;
  Byte fresh = 0;

  static constexpr VariableSet kKnown = VariableSet{1} << 31;

  /// What the space's tables take when they grow next.
  std::size_t GrowthBytes() const {
    return GrownBytes(candidates) + implications.GrowthBytes() + instances.GrowthBytes() +
           3 * GrownBytes(freeOf) + 2 * GrownBytes(freeInAntecedent) + models.GrowthBytes();
  }

  FirstOrderSequents Sequents() { return FirstOrderSequents{{{parts}, implications}, instances}; }
  FormulaId Stripped(FormulaId f) const { return Formula(parts, f).stripped; }
  Byte MainOf(FormulaId f) const { return Formula(parts, Stripped(f)).main; }

  // The variables of a formula: free ones, and all of them.
  void WorkOut(FormulaId f) {
    if (freeOf.size() < parts.formulas.Size()) {
      freeOf.resize(parts.formulas.Size(), 0);
      occursOf.resize(parts.formulas.Size(), 0);
      quantifiedOf.resize(parts.formulas.Size(), 0);
    }
    if (freeOf[f] & kKnown) return;
    const Text<80> t(TextOf(parts, f));
    VariableSet free = 0, occurs = 0, quantified = 0;
    for (int i = 1; i <= t.Length(); ++i) {
      if (!formula::IsVariable(t[i])) continue;
      occurs |= VariableBit(t[i]);
      const Occurrence kind = formula::OccurrenceKind(t, i, t[i]);
      if (kind == Occurrence::Free) free |= VariableBit(t[i]);
      if (kind == Occurrence::QuantifierVariable) quantified |= VariableBit(t[i]);
    }
    freeOf[f] = free | kKnown;
    occursOf[f] = occurs | kKnown;
    quantifiedOf[f] = quantified | kKnown;
  }
  VariableSet FreeIn(FormulaId f) {
    WorkOut(f);
    return freeOf[f] & ~kKnown;
  }
  VariableSet OccurIn(FormulaId f) {
    WorkOut(f);
    return occursOf[f] & ~kKnown;
  }
  VariableSet QuantifiedIn(FormulaId f) {
    WorkOut(f);
    return quantifiedOf[f] & ~kKnown;
  }
  // "»-" with A on a sequent whose succedent is B: refused when a variable occurs both free and
  // as a quantifier's variable in A»(B), as the rule step tests it (each side's scopes end
  // within it).
  bool FreeAndQuantified(FormulaId a, FormulaId succedent) {
    return ((FreeIn(a) | FreeIn(succedent)) & (QuantifiedIn(a) | QuantifiedIn(succedent))) != 0;
  }
  void WorkOutAntecedent(AntecedentId a) {
    if (freeInAntecedent.size() < parts.antecedents.Size()) {
      freeInAntecedent.resize(parts.antecedents.Size(), 0);
      occursInAntecedent.resize(parts.antecedents.Size(), 0);
    }
    if (freeInAntecedent[a] & kKnown) return;
    VariableSet free = 0, occurs = 0;
    if (a != kEmptyAntecedent) {
      const AntecedentId prefix = Antecedent(parts, a).prefix;
      const FormulaId last = Antecedent(parts, a).last;
      WorkOutAntecedent(prefix);
      free = freeInAntecedent[prefix] | FreeIn(last);
      occurs = occursInAntecedent[prefix] | OccurIn(last);
    }
    freeInAntecedent[a] = free | kKnown;
    occursInAntecedent[a] = occurs | kKnown;
  }
  VariableSet FreeInSequent(AntecedentId a, FormulaId c) {
    WorkOutAntecedent(a);
    return (freeInAntecedent[a] & ~kKnown) | FreeIn(c);
  }
  VariableSet OccurInSequent(AntecedentId a, FormulaId c) {
    WorkOutAntecedent(a);
    return (occursInAntecedent[a] & ~kKnown) | OccurIn(c);
  }

  // The terms Å├ and ├É may put: the sequent's variables, and the new one if it has none.
  int TermsOf(AntecedentId a, FormulaId c, Byte (&terms)[22]) {
    const VariableSet occurs = OccurInSequent(a, c);
    int n = 0;
    for (const char* v = kVariables; *v; ++v)
      if (occurs & VariableBit(static_cast<Byte>(*v))) terms[n++] = static_cast<Byte>(*v);
    if (fresh != 0 && !(occurs & VariableBit(fresh))) terms[n++] = fresh;
    return n;
  }

  // Whether the term put for the variable in the scope (as written after the variable) would be
  // bound by a quantifier of the scope, as the rule step tests it.
  bool Captured(FormulaId scope, Byte variable, Byte term) const {
    const Text<80> s(TextOf(parts, scope));
    for (int r = 1; r <= s.Length(); ++r)
      if (s[r] == variable && formula::OccurrenceKind(s, r, variable) == Occurrence::Free &&
          formula::OccurrenceKind(s, r, term) == Occurrence::Bound)
        return true;
    return false;
  }

  void Classify(AntecedentId a, FormulaId c, CostEntry& e) {
    const Text<2> axiom = AxiomOf(a, c);
    if (!axiom.Empty()) {
      e.axiom = axiom == rules::kAxiomName ? 1 : 2;
      e.exact = e.lower = 1;
      return;
    }
    if (!models.Holds(a, c)) {
      e.lower = kInfiniteCost;
      return;
    }
    // Each antecedent formula the sequent cannot do without is used by a leaf of its own; the
    // equations may share one (an A= axiom uses several).
    int equations = 0, others = 0;
    models.CountNecessary(a, c, equations, others);
    const int leaves = others + std::min(equations, 1);
    e.lower = KeptCost(std::max(2, 2 * leaves - 1));
  }

  // Whether the equation u=w is one of the antecedent formulas (up to parentheses).
  bool EquationIn(AntecedentId a, Byte u, Byte w) {
    const Byte t[3] = {u, '=', w};
    const std::uint32_t e = FindFormula(parts, {reinterpret_cast<const char*>(t), 3});
    return e != kNotYet && OccursInAntecedent(parts, e, a);
  }

  // Whether an equality axiom can close the sequent: a=a as written; an implication a=b»c=d
  // with a=c and b=d in the antecedent; or P[a1,...]»P[b1,...] with each ai=bi there, for as
  // many arguments as the task gives P (as the axiom test counts them).
  bool MaybeEqualityAxiom(AntecedentId a, FormulaId c) {
    const FormulaParts& t = Formula(parts, Stripped(c));
    if (t.main == '=') {
      const FormulaParts& written = Formula(parts, c);
      return written.length == 3 && written.text[0] == written.text[2];
    }
    if (t.main != cp437::kImplies) return false;
    const FormulaParts& l = Formula(parts, Stripped(t.left));
    const FormulaParts& r = Formula(parts, Stripped(t.right));
    if (l.main == '=' && r.main == '=')
      return l.length == 3 && r.length == 3 && EquationIn(a, l.text[0], r.text[0]) &&
             EquationIn(a, l.text[2], r.text[2]);
    if (!formula::IsPredicateLetter(l.main) || r.main != l.main) return false;
    auto arguments = [](const FormulaParts& f) { return f.length >= 4 ? (f.length - 1) / 2 : 0; };
    int n = formula::ArityOf(arities, l.main);
    if (n < 0) n = arguments(l);
    for (int i = 0; i < n; ++i) {
      if (i >= arguments(l) || i >= arguments(r)) return false;
      if (!EquationIn(a, l.text[2 + 2 * i], r.text[2 + 2 * i])) return false;
    }
    return true;
  }

  // "Ax" when the succedent is an antecedent formula up to parentheses; the equality axioms as
  // the axiom test recognises them, asked only where one can be.
  Text<2> AxiomOf(AntecedentId a, FormulaId c) {
    if (OccursInAntecedent(parts, c, a)) return rules::kAxiomName;
    Text<2> name;
    if (!MaybeEqualityAxiom(a, c) ||
        !rules::RecogniseAxiom(SequentText(parts, a, c), arities, name))
      return {};
    return name;
  }

  // The rule applied to the sequent with its parameters, when its premises fit on a line; for a
  // two-premise rule only when the first premise is provable and leaves room for the second.
  template <K kRule>
  void PushRule(CostSearch<FirstOrderSpace>& search, AntecedentId a, FormulaId c,
                FormulaId parameter, int bound, Byte term = ' ', Byte termA = ' ',
                Byte termB = ' ') {
    if (!rules::Offers(level, kRule)) return;
    FirstOrderSequents numbered = Sequents();
    CostStep step;
    step.parameter = parameter;
    step.term = term;
    step.termA = termA;
    step.termB = termB;
    PushRuleStep<kRule>(search, numbered, parts, a, c, step, bound);
  }

  // Å├ on the last antecedent formula, ├É on the succedent: each term that is not captured; one
  // term only when the variable is not free in the scope (every term gives the same premise).
  template <K kRule>
  void PushTerms(CostSearch<FirstOrderSpace>& search, AntecedentId a, FormulaId c,
                 FormulaId quantified, int bound) {
    if (!rules::Offers(level, kRule)) return;
    const FormulaId q = Stripped(quantified);
    const Byte variable = Formula(parts, q).text[1];
    const FormulaId scope = Formula(parts, q).right;
    if (!(FreeIn(Stripped(scope)) & VariableBit(variable))) {
      PushRule<kRule>(search, a, c, kEmptyFormula, bound, variable);
      return;
    }
    Byte terms[22];
    const int n = TermsOf(a, c, terms);
    for (int i = 0; i < n; ++i)
      if (!Captured(scope, variable, terms[i]))
        PushRule<kRule>(search, a, c, kEmptyFormula, bound, terms[i]);
  }

  // R=: Γ├A[b] from Γ├A[a] and Γ├a=b, for each equation of the antecedent read both ways, b put
  // for sets of its free occurrences in the succedent where a stays free.
  void PushEqualities(CostSearch<FirstOrderSpace>& search, AntecedentId a, FormulaId c, int bound) {
    if (!rules::Offers(level, K::Equality)) return;
    const Text<80> s(TextOf(parts, Stripped(c)));
    const int count = Antecedent(parts, a).count;
    std::uint32_t tried[2 * 64];
    int triedCount = 0;
    for (int k = 0; k < count && k < 64; ++k) {
      const FormulaId e = Stripped(Antecedent(parts, a).entries[k]);
      if (Formula(parts, e).main != '=' || Formula(parts, e).length != 3) continue;
      const Byte u = Formula(parts, e).text[0], w = Formula(parts, e).text[2];
      if (u == w) continue;
      for (int way = 0; way < 2; ++way) {
        const Byte termA = way == 0 ? u : w, termB = way == 0 ? w : u;
        const std::uint32_t key = static_cast<std::uint32_t>(termA) << 8 | termB;
        if (std::find(tried, tried + triedCount, key) != tried + triedCount) continue;
        tried[triedCount++] = key;
        int at[80], n = 0;
        for (int i = 1; i <= s.Length(); ++i)
          if (s[i] == termB && formula::OccurrenceKind(s, i, termB) == Occurrence::Free)
            at[n++] = i;
        if (n == 0) continue;
        auto push = [&](std::uint32_t chosen) {
          Text<80> formulaA = s;
          for (int j = 0; j < n; ++j)
            if (chosen >> j & 1) formulaA.Set(at[j], termA);
          for (int j = 0; j < n; ++j)
            if (chosen >> j & 1 &&
                formula::OccurrenceKind(formulaA, at[j], termA) != Occurrence::Free)
              return;
          PushRule<K::Equality>(search, a, c, InternFormula(parts, View(formulaA)), bound, ' ',
                                termA, termB);
        };
        if (n <= kMostSubsetOccurrences) {
          for (std::uint32_t chosen = 1; chosen < (1u << n); ++chosen) push(chosen);
        } else {
          push(n >= 32 ? ~0u : (1u << n) - 1);
          for (int j = 0; j < n && j < 32; ++j) push(1u << j);
        }
      }
    }
  }

  // Every rule step that fits the sequent and gives premises that hold in the models and fit on
  // a line.
  void Generate(CostSearch<FirstOrderSpace>& search, AntecedentId a, FormulaId c, FirstStep first,
                int bound) {
    // Copies: the steps below make new formulas and antecedents, which may move the tables.
    const FormulaId cs = Stripped(c);
    const Byte succedentMain = Formula(parts, cs).main;
    const int count = Antecedent(parts, a).count;
    const FormulaId last = Antecedent(parts, a).last;
    const AntecedentId prefix = Antecedent(parts, a).prefix;
    const Byte lastMain = count > 0 ? MainOf(last) : 0;
    const VariableSet free = FreeInSequent(a, c);
    auto eigenvariableFree = [&](FormulaId quantified) {
      return !(free & VariableBit(Formula(parts, Stripped(quantified)).text[1]));
    };
    const bool any = first == FirstStep::Any;
    PushConnectiveSteps(*this, search, a, c, lastMain, succedentMain, first, bound, candidates,
                        [&](FormulaId f) { return !FreeAndQuantified(f, c); });
    if (any && lastMain == cp437::kExists && eigenvariableFree(last))
      PushRule<K::ExistsLeft>(search, a, c, kEmptyFormula, bound);
    if (any && succedentMain == cp437::kForAll && eigenvariableFree(cs))
      PushRule<K::ForAllRight>(search, a, c, kEmptyFormula, bound);
    if ((any || first == FirstStep::ForAllLeft) && lastMain == cp437::kForAll)
      PushTerms<K::ForAllLeft>(search, a, c, last, bound);
    if ((any || first == FirstStep::ExistsRight) && succedentMain == cp437::kExists)
      PushTerms<K::ExistsRight>(search, a, c, cs, bound);
    if (any || first == FirstStep::Equality) PushEqualities(search, a, c, bound);
    if (!any) return;
    // S~ brings a formula to the end for its left rule, or one in which a variable is free
    // that an eigenvariable step needs free of it, for S+; S+ drops the last formula.
    VariableSet blocked = 0;
    if (succedentMain == cp437::kForAll) blocked |= VariableBit(Formula(parts, cs).text[1]);
    for (int i = 0; i < count; ++i) {
      const FormulaId e = Stripped(Antecedent(parts, a).entries[i]);
      if (Formula(parts, e).main == cp437::kExists)
        blocked |= VariableBit(Formula(parts, e).text[1]);
    }
    blocked &= free;
    for (int i = 0; i + 1 < count; ++i) {
      const FormulaId e = Antecedent(parts, a).entries[i];
      const Byte m = MainOf(e);
      if (m == cp437::kAnd || m == cp437::kOr || IsQuantifier(m) || (FreeIn(e) & blocked))
        search.Push(CostStepOf(K::Exchange, {MoveToEnd(parts, a, i), cs}));
    }
    if (count > 0) search.Push(CostStepOf(K::Weakening, {prefix, cs}));
  }

  void AddSubformulas(FormulaId f) {
    const FormulaId s = Stripped(f);
    if (candidates.size() >= kMostCandidates ||
        std::find(candidates.begin(), candidates.end(), s) != candidates.end())
      return;
    candidates.push_back(s);
    const FormulaParts& p = Formula(parts, s);
    const FormulaId left = p.left, right = p.right;
    if (left != kEmptyFormula) AddSubformulas(left);
    if (right != kEmptyFormula) AddSubformulas(right);
  }
  // The formulas "»-" and "├¬" are given: the subformulas of the goal, the instances of its
  // quantified subformulas with its variables and the new one, and the negations of them all.
  void MakeCandidates(Premise goal) {
    const AntecedentParts& list = Antecedent(parts, goal.antecedent);
    for (int i = 0; i < list.count; ++i) AddSubformulas(list.entries[i]);
    AddSubformulas(goal.succedent);
    Byte terms[22];
    int n = 0;
    for (const char* v = kVariables; *v; ++v)
      if (goalVariables & VariableBit(static_cast<Byte>(*v))) terms[n++] = static_cast<Byte>(*v);
    if (fresh != 0) terms[n++] = fresh;
    FirstOrderSequents numbered = Sequents();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const FormulaId q = candidates[i];
      if (!IsQuantifier(Formula(parts, q).main)) continue;
      const Byte variable = Formula(parts, q).text[1];
      const FormulaId scope = Formula(parts, q).right;
      if (!(FreeIn(Stripped(scope)) & VariableBit(variable))) continue;
      for (int k = 0; k < n; ++k)
        if (terms[k] != variable && !Captured(scope, variable, terms[k]))
          AddSubformulas(numbered.Instance(Stripped(scope), variable, terms[k]));
    }
    const std::size_t formulas = candidates.size();
    for (std::size_t i = 0; i < formulas && candidates.size() < kMostCandidates; ++i) {
      const FormulaId negated = NegatedForPremise(parts, candidates[i]);
      if (std::find(candidates.begin(), candidates.end(), negated) == candidates.end())
        candidates.push_back(negated);
    }
  }
};

}  // namespace

bool EveryStepTaken(const FoundProof& proof, rules::LanguageLevel level,
                    const formula::Arities& arities) {
  for (const FoundStep& s : proof.steps) {
    Text<80> premises[2];
    for (int k = 0; k < s.premiseCount; ++k)
      premises[k] = proof.steps[static_cast<size_t>(s.premise[k])].sequent;
    if (!rules::IsRuleStep(s.sequent, s.ruleName, premises, s.premiseCount, level, arities))
      return false;
  }
  return true;
}

bool IsFirstOrderSequent(const Text<80>& sequent) {
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  if (turnstile == 0 || sequent.Pos(cp437::kTurnstile, turnstile + 1) != 0) return false;
  if (!IsFormulaText(sequent, turnstile + 1, sequent.Length())) return false;
  int start = 1, depth = 0;
  for (int i = 1; i < turnstile; ++i) {
    if (sequent[i] == '[') ++depth;
    if (sequent[i] == ']') --depth;
    if (sequent[i] != ',' || depth != 0) continue;
    if (!IsFormulaText(sequent, start, i - 1)) return false;
    start = i + 1;
  }
  return turnstile == 1 || IsFormulaText(sequent, start, turnstile - 1);
}

rules::LanguageLevel SequentLevel(const Text<80>& sequent) {
  if (sequent.Contains('=')) return rules::LanguageLevel::kEquality;
  if (sequent.Contains('[') || sequent.Contains(cp437::kForAll) || sequent.Contains(cp437::kExists))
    return rules::LanguageLevel::kPredicate;
  return rules::LanguageLevel::kPropositional;
}

ShortestAnswer FindFirstOrderProof(SequentParts& parts, const Text<80>& goalText, Premise goal,
                                   FirstStep first, rules::LanguageLevel level,
                                   const formula::Arities& arities, const SearchLimits& limits) {
  FirstOrderSpace space(parts, level, arities);
  for (int i = 1; i <= goalText.Length(); ++i)
    if (formula::IsVariable(goalText[i])) space.goalVariables |= VariableBit(goalText[i]);
  for (const char* v = kVariables; *v && space.fresh == 0; ++v)
    if (!(space.goalVariables & VariableBit(static_cast<Byte>(*v))))
      space.fresh = static_cast<Byte>(*v);
  space.models.Prepare(goalText, space.goalVariables | VariableBit(space.fresh));
  space.MakeCandidates(goal);
  CostSearch<FirstOrderSpace> search(space, parts, limits);
  return search.Run(goal, first);
}

}  // namespace reasoning
