// The shortest proof by cost-bounded iterative deepening with a table of costs, for any space
// of rule steps over the numbered sequents of a request.
//
// A sequent costs 1 when it is an axiom, else 1 plus the least sum of its premises' costs over
// the rule steps that fit it. A search with a bound proves each sequent within that bound or
// learns that it costs more; the table keeps the exact costs and the lower bounds learnt, so
// that later rounds with a higher bound do not repeat the work. Steps are tried cheapest bound
// first.
//
// What a sequent is worth at first sight, and which steps fit it, is the space's: the
// propositional one (shortest_search.cpp) and the first-order one (first_order_search.cpp).
// A space provides
//   void Classify(AntecedentId, FormulaId, CostEntry&)   axiom, not provable, or a lower bound
//   void Generate(CostSearch<Space>&, AntecedentId, FormulaId, FirstStep, int bound)
//                                 hands every step that fits the sequent to Push (two-premise
//                                 steps after FirstPremiseFits)
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <vector>

#include "base/cp437.hpp"
#include "reasoning/found_proof.hpp"
#include "reasoning/number_table.hpp"
#include "reasoning/numbered_sequents.hpp"
#include "reasoning/search_poll.hpp"
#include "reasoning/sequent_parts.hpp"
#include "reasoning/shortest_search.hpp"
#include "rules/axioms.hpp"
#include "rules/definitions.hpp"

namespace reasoning {

/// A cost above every proof's: the sequent is not provable, or no proof is within reach.
inline constexpr int kInfiniteCost = 0xFFFF;

/// One rule step applied to a sequent: its premises, its parameters, and what the search knows
/// of the premises' costs.
struct CostStep {
  Premise premise[2];
  /// The premises' entries in the search's table.
  std::uint32_t entry[2] = {0, 0};
  /// The formula of "»-", "├¬" and R= (A[a]).
  FormulaId parameter = kEmptyFormula;
  rules::RuleKind kind = rules::RuleKind::None;
  std::uint8_t count = 0;
  /// Premises whose cost is not known yet.
  std::uint8_t unknown = 0;
  /// The term of Å├ and ├É, the terms a and b of R=.
  Byte term = ' ', termA = ' ', termB = ' ';
  /// 1 plus the premises' lower bounds.
  int lower = 0;
  /// The lengths of the premises whose cost is not known: among steps of equal bounds the one
  /// with the smaller formulas is tried first.
  int size = 0;
};

/// A step of a rule without parameters and its premises.
inline CostStep CostStepOf(rules::RuleKind kind, Premise first, Premise second = {}) {
  CostStep s;
  s.kind = kind;
  s.premise[0] = first;
  s.premise[1] = second;
  return s;
}

/// What the search knows of one sequent, kept small: a search meets millions.
struct CostEntry {
  AntecedentId antecedent = kEmptyAntecedent;
  FormulaId succedent = kEmptyFormula;
  /// For a known cost above 1: the step of a shortest proof (in bestSteps).
  std::uint32_t best = 0;
  /// Every proof has at least this many sequents; kInfiniteCost for one that has none.
  std::uint16_t lower = 1;
  /// The least number of sequents of a proof, 0 while it is not known.
  std::uint16_t exact = 0;
  /// 1 for an "Ax" axiom, 2 for an "A=" axiom, 0 for none.
  std::uint8_t axiom = 0;
};

/// A cost as an entry keeps it.
inline std::uint16_t KeptCost(int cost) {
  return static_cast<std::uint16_t>(std::min(cost, kInfiniteCost));
}

/// What a vector takes when it grows next: twice what it has room for.
template <class Vector>
std::size_t GrownBytes(const Vector& v) {
  return v.capacity() * 2 * sizeof(typename Vector::value_type);
}

/// Numbers found by a pair of numbers (a sequent's entry by its antecedent and succedent, an
/// implication by its two sides): open addressing with the key in the slot, so that a lookup
/// reads one slot, at most half full.
class PairTable {
 public:
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;

  explicit PairTable(std::pmr::memory_resource* memory) : slots_(1024, Slot{}, memory) {}

  /// The number kept for the pair, or kFree; slot receives where a new one goes.
  std::uint32_t Find(std::uint32_t a, std::uint32_t c, std::size_t& slot) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Key(a, c) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.entry == kFree) {
        slot = i;
        return kFree;
      }
      if (s.antecedent == a && s.succedent == c) return s.entry;
    }
  }
  /// Keeps a new number for the pair at the slot Find gave.
  void Insert(std::uint32_t a, std::uint32_t c, std::uint32_t entry, std::size_t slot) {
    if ((count_ + 1) * 2 > slots_.size()) {
      std::pmr::vector<Slot> bigger(slots_.size() * 2, Slot{}, slots_.get_allocator());
      const std::size_t mask = bigger.size() - 1;
      for (const Slot& s : slots_) {
        if (s.entry == kFree) continue;
        std::size_t i = Key(s.antecedent, s.succedent) & mask;
        while (bigger[i].entry != kFree) i = (i + 1) & mask;
        bigger[i] = s;
      }
      slots_.swap(bigger);
      Find(a, c, slot);
    }
    slots_[slot] = Slot{a, c, entry};
    ++count_;
  }

  /// The memory the table takes when it grows next, the slots it has held until then.
  std::size_t GrowthBytes() const { return slots_.size() * 2 * sizeof(Slot); }

 private:
  struct Slot {
    std::uint32_t antecedent = 0;
    std::uint32_t succedent = 0;
    std::uint32_t entry = kFree;
  };
  static std::uint32_t Key(std::uint32_t a, std::uint32_t c) {
    return static_cast<std::uint32_t>(MixBits((static_cast<std::uint64_t>(a) << 32) | c));
  }
  std::pmr::vector<Slot> slots_;
  std::size_t count_ = 0;
};

/// The numbered sequents, with the implications "»-" builds remembered: the same candidate
/// meets the same succedent again and again.
struct RememberingSequents : NumberedSequents {
  PairTable& implications;
  FormulaId Implication(FormulaId a, FormulaId b) {
    std::size_t slot;
    const std::uint32_t found = implications.Find(a, b, slot);
    if (found != PairTable::kFree) return found;
    const FormulaId made = NumberedSequents::Implication(a, b);
    implications.Insert(a, b, made, slot);
    return made;
  }
};

/// The search over a space of rule steps; one per request.
template <class Space>
class CostSearch {
 public:
  CostSearch(Space& space, SequentParts& parts, const SearchLimits& limits)
      : space_(space),
        parts_(parts),
        limits_(limits),
        poll_(limits.deadline, &limits.stopRequested),
        entries_(parts.tables),
        table_(parts.tables),
        bestSteps_(parts.tables),
        stack_(parts.tables) {
    entries_.emplace_back();
    bestSteps_.emplace_back();
  }

  /// The entry of a sequent, classified by the space the first time.
  std::uint32_t EntryOf(AntecedentId a, FormulaId c) {
    std::size_t slot;
    const std::uint32_t found = table_.Find(a, c, slot);
    if (found != PairTable::kFree) return found;
    CostEntry e;
    e.antecedent = a;
    e.succedent = c;
    space_.Classify(a, c, e);
    const std::uint32_t id = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(e);
    table_.Insert(a, c, id, slot);
    return id;
  }
  const CostEntry& Entry(std::uint32_t e) const { return entries_[e]; }
  /// What is known of an entry's cost: exact, or a lower bound.
  int Known(std::uint32_t e) const {
    return entries_[e].exact ? entries_[e].exact : entries_[e].lower;
  }

  /// A two-premise step is worth building only when its first premise is provable and leaves
  /// room for the second within the bound: false otherwise (a step left out for the bound is
  /// remembered for the next one). entry receives the first premise's entry.
  bool FirstPremiseFits(Premise first, int bound, std::uint32_t& entry) {
    entry = EntryOf(first.antecedent, first.succedent);
    const int k = Known(entry);
    if (k >= kInfiniteCost) return false;
    if (2 + k > bound) {
      leftOut_ = std::min(leftOut_, 2 + k);
      return false;
    }
    return true;
  }

  /// Adds the step (its kind, parameters and premises set; count from its premises) unless a
  /// premise is not provable; the first premise's entry may be known already.
  void Push(CostStep s, std::uint32_t firstEntry = PairTable::kFree) {
    s.count = s.premise[1].succedent == kEmptyFormula ? 1 : 2;
    s.lower = 1;
    s.unknown = 0;
    s.size = 0;
    for (int i = 0; i < s.count; ++i) {
      const std::uint32_t e = i == 0 && firstEntry != PairTable::kFree
                                  ? firstEntry
                                  : EntryOf(s.premise[i].antecedent, s.premise[i].succedent);
      s.entry[i] = e;
      const int k = Known(e);
      if (k >= kInfiniteCost) return;
      s.lower += k;
      if (entries_[e].exact == 0) {
        ++s.unknown;
        s.size += Formula(parts_, s.premise[i].succedent).length;
      }
    }
    stack_.push_back(s);
  }

  /// Searches the proof of the goal with the fewest sequents, its first step as asked.
  ShortestAnswer Run(Premise goal, FirstStep first) {
    ShortestAnswer answer;
    const std::uint32_t root = EntryOf(goal.antecedent, goal.succedent);
    if (entries_[root].lower >= kInfiniteCost) {
      answer.refuted = true;
      return answer;
    }
    if (first == FirstStep::Any && entries_[root].axiom != 0) {
      answer.outcome = ShortestOutcome::Shortest;
      answer.length = 1;
      Extract(goal.antecedent, goal.succedent, nullptr, answer.proof);
      return answer;
    }
    // The goal's own steps are tried here, so that a first step restricted to one rule never
    // enters the table as the goal's cost.
    int bound = std::max(2, static_cast<int>(entries_[root].lower));
    for (;;) {
      ++nodes_;
      const std::size_t from = stack_.size();
      space_.Generate(*this, goal.antecedent, goal.succedent, first, bound);
      CostStep best;
      const int cost = TrySteps(from, bound, best);
      answer.nodeCount = nodes_;
      if (stopped_) {
        answer.outcome = ShortestOutcome::Stopped;
        return answer;
      }
      if (outOfBudget_) {
        answer.outcome = ShortestOutcome::OutOfBudget;
        answer.length = bound;
        return answer;
      }
      if (cost <= bound) {
        answer.outcome = ShortestOutcome::Shortest;
        answer.length = cost;
        Extract(goal.antecedent, goal.succedent, &best, answer.proof);
        return answer;
      }
      if (cost >= kInfiniteCost) return answer;
      bound = cost;
    }
  }

 private:
  // What the tables take when they grow next (twice what they have), on top of what they hold
  // until the old copy is given back: the memory cap holds with any of them grown.
  std::size_t GrowthBytes() const {
    return GrownBytes(entries_) + GrownBytes(bestSteps_) + GrownBytes(stack_) +
           table_.GrowthBytes() + space_.GrowthBytes();
  }

  bool LimitReached() {
    if (nodes_ >= limits_.nodeBudget ||
        (limits_.memoryInUse && limits_.memoryCap > 0 &&
         limits_.memoryInUse() + GrowthBytes() > limits_.memoryCap)) {
      outOfBudget_ = true;
      return true;
    }
    switch (poll_.ShouldStop(nodes_)) {
      case StopReason::kOutOfTime:
        outOfBudget_ = true;
        return true;
      case StopReason::kStopRequested:
        stopped_ = true;
        return true;
      case StopReason::kGoOn:
        return false;
    }
    return false;
  }

  // The steps from stack[from] on, tried cheapest first within the bound. Returns the cost of
  // a shortest proof when it is at most the bound (best receives its step), else a lower bound
  // above the bound.
  int TrySteps(std::size_t from, int bound, CostStep& best) {
    std::sort(stack_.begin() + static_cast<std::ptrdiff_t>(from), stack_.end(),
              [](const CostStep& x, const CostStep& y) {
                if (x.lower != y.lower) return x.lower < y.lower;
                if (x.unknown != y.unknown) return x.unknown < y.unknown;
                return x.size < y.size;
              });
    int found = kInfiniteCost, next = leftOut_;
    leftOut_ = kInfiniteCost;
    for (std::size_t i = from; i < stack_.size(); ++i) {
      const CostStep step = stack_[i];
      const int limit = std::min(bound, found - 1);
      if (step.lower > limit) {
        next = std::min(next, step.lower);
        break;
      }
      int total = 1;
      bool fits = true;
      for (int k = 0; k < step.count && fits; ++k) {
        // The room left for this premise, the ones after it at their lower bounds.
        int others = 0;
        for (int j = k + 1; j < step.count; ++j) others += Known(step.entry[j]);
        const int room = limit - total - others;
        const int cost = Solve(step.entry[k], room);
        if (outOfBudget_ || stopped_) return kInfiniteCost;
        if (cost > room) {
          next = std::min(next, total + cost + others);
          fits = false;
        }
        total += cost;
      }
      if (fits) {
        found = total;
        best = step;
      }
    }
    stack_.resize(from);
    return found <= bound ? found : std::max(next, bound + 1);
  }

  int Solve(std::uint32_t e, int bound) {
    if (entries_[e].exact) return entries_[e].exact;
    if (entries_[e].lower > bound) return entries_[e].lower;
    ++nodes_;
    if (LimitReached()) return kInfiniteCost;
    const std::size_t from = stack_.size();
    space_.Generate(*this, entries_[e].antecedent, entries_[e].succedent, FirstStep::Any, bound);
    CostStep best;
    const int cost = TrySteps(from, bound, best);
    if (outOfBudget_ || stopped_) return kInfiniteCost;
    // The table has grown meanwhile: its entries are found again by their numbers.
    CostEntry& entry = entries_[e];
    if (cost <= bound) {
      entry.exact = KeptCost(cost);
      entry.best = static_cast<std::uint32_t>(bestSteps_.size());
      bestSteps_.push_back(best);
      return cost;
    }
    entry.lower = std::max(entry.lower, KeptCost(cost));
    return entry.lower;
  }

  // The proof of a sequent whose cost is known (or, at the goal, of the step given), its steps
  // appended in pre-order; returns the index of its first step.
  int Extract(AntecedentId a, FormulaId c, const CostStep* goalStep, FoundProof& proof) {
    const int at = proof.Length();
    proof.steps.emplace_back();
    proof.steps[static_cast<size_t>(at)].sequent = SequentText(parts_, a, c);
    const CostEntry& e = entries_[EntryOf(a, c)];
    if (!goalStep && e.axiom != 0) {
      proof.steps[static_cast<size_t>(at)].ruleName =
          e.axiom == 1 ? rules::kAxiomName : rules::kEqualityAxiomName;
      return at;
    }
    const CostStep step = goalStep ? *goalStep : bestSteps_[e.best];
    FoundStep& s = proof.steps[static_cast<size_t>(at)];
    s.ruleName = rules::Definition(step.kind).name;
    s.kind = step.kind;
    if (step.parameter != kEmptyFormula) s.parameter = Text<80>(TextOf(parts_, step.parameter));
    s.term = step.term;
    s.termA = step.termA;
    s.termB = step.termB;
    s.premiseCount = step.count;
    for (int k = 0; k < step.count; ++k) {
      const int child =
          Extract(step.premise[k].antecedent, step.premise[k].succedent, nullptr, proof);
      proof.steps[static_cast<size_t>(at)].premise[k] = child;
    }
    return at;
  }

  Space& space_;
  SequentParts& parts_;
  const SearchLimits& limits_;
  SearchPoll poll_;
  std::pmr::vector<CostEntry> entries_;
  PairTable table_;
  std::pmr::vector<CostStep> bestSteps_;
  /// The steps of the sequents being solved, one run per level of the recursion.
  std::pmr::vector<CostStep> stack_;
  std::int64_t nodes_ = 0;
  bool outOfBudget_ = false;
  bool stopped_ = false;
  /// The least bound of the steps Generate left out because their first premise alone already
  /// passes the bound.
  int leftOut_ = kInfiniteCost;
};

/// Sequents longer than this do not fit on a line: a step with such a premise is not taken.
inline constexpr int kPremiseLineLength = 80;

/// The step of a rule known when the program is compiled, applied to a sequent with the step's
/// parameters (its formula and terms) over the space's sequents: pushed when its premises fit
/// on a line and, for two premises, the first leaves room for the second within the bound.
template <rules::RuleKind kRule, class Space, class Sequents>
void PushRuleStep(CostSearch<Space>& search, Sequents& numbered, const SequentParts& parts,
                  AntecedentId a, FormulaId c, CostStep step, int bound) {
  using K = rules::RuleKind;
  using rules::Parameter;
  constexpr const rules::RuleDefinition& rule = rules::Definition(kRule);
  rules::Bindings<Sequents> b;
  rules::BindConclusion(numbered, rule, a, c, b);
  if constexpr (rule.parameter == Parameter::kFormulaA ||
                rule.parameter == Parameter::kEqualityTerms)
    b.a = step.parameter;
  if constexpr (rule.parameter == Parameter::kFormulaB) b.b = step.parameter;
  b.term = step.term;
  b.termA = step.termA;
  b.termB = step.termB;
  // The rules of the connectives are reckoned by the lengths of their premises before anything
  // is built; an instance or R= never makes a premise longer than its conclusion.
  if constexpr (kRule <= K::DoubleNegation || kRule == K::Weakening) {
    LengthOnly lengthOnly;
    int lengths[2] = {0, 0};
    rules::InstantiatePremisesOf<kRule>(lengthOnly, LengthsOf(parts, b), lengths);
    if (lengths[0] > kPremiseLineLength || lengths[1] > kPremiseLineLength) return;
  }
  std::uint32_t firstEntry = PairTable::kFree;
  if constexpr (rule.premiseCount == 2) {
    const Premise first = rules::Instantiate(numbered, rule.premises[0], b);
    if (!search.FirstPremiseFits(first, bound, firstEntry)) return;
  }
  step.kind = kRule;
  rules::InstantiatePremisesOf<kRule>(numbered, b, step.premise);
  search.Push(step, firstEntry);
}

/// The steps of the connectives, for a space whose PushRule<kind>(search, antecedent, succedent,
/// parameter, bound) builds one: the left rule of the last antecedent formula's connective and
/// the right rule of the succedent's (any first step), ├¬ with each candidate or ¬- on a
/// succedent that is no negation (also as the negation family's first step), and »- with each
/// candidate it allows (also as the first step of "»-").
template <class Space, class Allowed>
void PushConnectiveSteps(Space& space, CostSearch<Space>& search, AntecedentId a, FormulaId c,
                         Byte lastMain, Byte succedentMain, FirstStep first, int bound,
                         const std::pmr::vector<FormulaId>& candidates,
                         Allowed modusPonensAllowed) {
  using K = rules::RuleKind;
  if (first == FirstStep::Any) {
    switch (lastMain) {
      case cp437::kAnd:
        space.template PushRule<K::AndLeft>(search, a, c, kEmptyFormula, bound);
        break;
      case cp437::kOr:
        space.template PushRule<K::OrLeft>(search, a, c, kEmptyFormula, bound);
        break;
      default:
        break;
    }
    switch (succedentMain) {
      case cp437::kAnd:
        space.template PushRule<K::AndRight>(search, a, c, kEmptyFormula, bound);
        break;
      case cp437::kOr:
        space.template PushRule<K::OrRightFirst>(search, a, c, kEmptyFormula, bound);
        space.template PushRule<K::OrRightSecond>(search, a, c, kEmptyFormula, bound);
        break;
      case cp437::kImplies:
        space.template PushRule<K::ImpliesRight>(search, a, c, kEmptyFormula, bound);
        break;
      default:
        break;
    }
  }
  if (first == FirstStep::Any || first == FirstStep::Negation) {
    if (succedentMain == cp437::kNot) {
      for (std::size_t i = 0; i < candidates.size(); ++i)
        space.template PushRule<K::NotRight>(search, a, c, candidates[i], bound);
    } else {
      space.template PushRule<K::DoubleNegation>(search, a, c, kEmptyFormula, bound);
    }
  }
  if (first == FirstStep::Any || first == FirstStep::ModusPonens) {
    for (std::size_t i = 0; i < candidates.size(); ++i)
      if (modusPonensAllowed(candidates[i]))
        space.template PushRule<K::ModusPonens>(search, a, c, candidates[i], bound);
  }
}

}  // namespace reasoning
