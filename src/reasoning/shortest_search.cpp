// The shortest proof by cost-bounded iterative deepening with a table of costs.
#include "reasoning/shortest_search.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "reasoning/number_table.hpp"
#include "reasoning/numbered_sequents.hpp"
#include "reasoning/search_poll.hpp"
#include "rules/axioms.hpp"
#include "rules/definitions.hpp"
#include "rules/patterns.hpp"

namespace reasoning {
namespace {

using K = rules::RuleKind;

constexpr int kLineLength = 80;
/// A cost above every proof's: the sequent is not valid, or no proof is within reach.
constexpr int kInfinite = 0xFFFF;

/// One rule step applied to a sequent: its premises, and what the search knows of their costs.
struct Step {
  Premise premise[2];
  /// The premises' entries in the search's table.
  std::uint32_t entry[2] = {0, 0};
  FormulaId parameter = kEmptyFormula;
  K kind = K::None;
  std::uint8_t count = 0;
  /// Premises whose cost is not known yet.
  std::uint8_t unknown = 0;
  /// 1 plus the premises' lower bounds.
  int lower = 0;
  /// The lengths of the premises whose cost is not known: among steps of equal bounds the one
  /// with the smaller formulas is tried first.
  int size = 0;
};

/// What the search knows of one sequent, kept small: a search meets millions.
struct Entry {
  AntecedentId antecedent = kEmptyAntecedent;
  FormulaId succedent = kEmptyFormula;
  /// For a known cost above 1: the step of a shortest proof (in Shortest::bestSteps).
  std::uint32_t best = 0;
  /// Every proof has at least this many sequents; kInfinite for a sequent that is not valid.
  std::uint16_t lower = 1;
  /// The least number of sequents of a proof, 0 while it is not known.
  std::uint16_t exact = 0;
  /// 1 for an "Ax" axiom, 2 for an "A=" axiom, 0 for none.
  std::uint8_t axiom = 0;
};

/// A cost as an entry keeps it.
std::uint16_t Kept(int cost) {
  return static_cast<std::uint16_t>(std::min(cost, kInfinite));
}

std::uint32_t PairKey(AntecedentId a, FormulaId c) {
  return static_cast<std::uint32_t>(MixBits((static_cast<std::uint64_t>(a) << 32) | c));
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
    for (std::size_t i = PairKey(a, c) & mask;; i = (i + 1) & mask) {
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
        std::size_t i = PairKey(s.antecedent, s.succedent) & mask;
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
  std::pmr::vector<Slot> slots_;
  std::size_t count_ = 0;
};

struct Shortest;

// The numbered sequents, with the implications "»-" builds remembered: the same candidate meets
// the same succedent again and again.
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

struct Shortest {
  Shortest(SequentParts& p, const formula::Arities& a, const SearchLimits& l)
      : parts(p),
        arities(a),
        limits(l),
        poll(l.deadline, &l.stopRequested),
        entries(p.tables),
        table(p.tables),
        bestSteps(p.tables),
        stack(p.tables),
        candidates(p.tables),
        implications(p.tables) {
    entries.emplace_back();
    bestSteps.emplace_back();
  }

  SequentParts& parts;
  const formula::Arities& arities;
  const SearchLimits& limits;
  SearchPoll poll;
  std::pmr::vector<Entry> entries;
  PairTable table;
  std::pmr::vector<Step> bestSteps;
  /// The steps of the sequents being solved, one run per level of the recursion.
  std::pmr::vector<Step> stack;
  std::pmr::vector<FormulaId> candidates;
  PairTable implications;
  std::int64_t nodes = 0;
  bool outOfBudget = false;
  bool stopped = false;
  /// The least bound of the steps Generate left out because their first premise alone already
  /// passes the bound.
  int leftOut = kInfinite;

  FormulaId Stripped(FormulaId f) const { return Formula(parts, f).stripped; }
  Byte MainOf(FormulaId f) const { return Formula(parts, Stripped(f)).main; }
  int LengthOf(FormulaId f) const { return Formula(parts, f).length; }

  std::uint32_t EntryOf(AntecedentId a, FormulaId c) {
    std::size_t slot;
    const std::uint32_t found = table.Find(a, c, slot);
    if (found != PairTable::kFree) return found;
    Entry e;
    e.antecedent = a;
    e.succedent = c;
    const Text<2> axiom = AxiomNameOf(parts, a, c, arities);
    if (!axiom.Empty()) {
      e.axiom = axiom == rules::kAxiomName ? 1 : 2;
      e.exact = e.lower = 1;
    } else if (!Entails(parts, a, c)) {
      e.lower = kInfinite;
    } else {
      // Each antecedent formula the sequent cannot do without closes a leaf of its own.
      e.lower = Kept(std::max(2, 2 * NecessaryFormulaCount(parts, a, c) - 1));
    }
    const std::uint32_t id = static_cast<std::uint32_t>(entries.size());
    entries.push_back(e);
    table.Insert(a, c, id, slot);
    return id;
  }
  int Known(std::uint32_t e) const {
    return entries[e].exact ? entries[e].exact : entries[e].lower;
  }

  // Adds the step with its premises to the stack, unless a premise is not valid; the first
  // premise's entry may be known already.
  void Push(K kind, FormulaId parameter, Premise p1, Premise p2 = {},
            std::uint32_t firstEntry = PairTable::kFree) {
    Step s;
    s.kind = kind;
    s.parameter = parameter;
    s.premise[0] = p1;
    s.premise[1] = p2;
    s.count = p2.succedent == kEmptyFormula ? 1 : 2;
    s.lower = 1;
    for (int i = 0; i < s.count; ++i) {
      const std::uint32_t e = i == 0 && firstEntry != PairTable::kFree
                                  ? firstEntry
                                  : EntryOf(s.premise[i].antecedent, s.premise[i].succedent);
      s.entry[i] = e;
      const int k = Known(e);
      if (k >= kInfinite) return;
      s.lower += k;
      if (entries[e].exact == 0) {
        ++s.unknown;
        s.size += LengthOf(s.premise[i].succedent);
      }
    }
    stack.push_back(s);
  }

  // The rule applied to the sequent with the parameter, when its premises fit on a line; for a
  // two-premise rule only when the first premise is valid and leaves room for the second
  // within the bound.
  template <K kRule>
  void PushRule(AntecedentId a, FormulaId c, FormulaId parameter, int bound) {
    constexpr const rules::RuleDefinition& rule = rules::Definition(kRule);
    RememberingSequents numbered{{parts}, implications};
    rules::Bindings<RememberingSequents> b;
    rules::BindConclusion(numbered, rule, a, c, b);
    if constexpr (rule.parameter == rules::Parameter::kFormulaA) b.a = parameter;
    if constexpr (rule.parameter == rules::Parameter::kFormulaB) b.b = parameter;
    LengthOnly lengthOnly;
    int lengths[2] = {0, 0};
    rules::InstantiatePremisesOf<kRule>(lengthOnly, LengthsOf(parts, b), lengths);
    if (lengths[0] > kLineLength || lengths[1] > kLineLength) return;
    std::uint32_t firstEntry = PairTable::kFree;
    if constexpr (rule.premiseCount == 2) {
      const Premise first = rules::Instantiate(numbered, rule.premises[0], b);
      firstEntry = EntryOf(first.antecedent, first.succedent);
      const int k = Known(firstEntry);
      if (k >= kInfinite) return;
      if (2 + k > bound) {
        leftOut = std::min(leftOut, 2 + k);
        return;
      }
    }
    Premise premises[2];
    rules::InstantiatePremisesOf<kRule>(numbered, b, premises);
    Push(kRule, parameter, premises[0], rule.premiseCount == 2 ? premises[1] : Premise{},
         firstEntry);
  }

  // Every rule step that fits the sequent and gives valid premises of at most 80 characters.
  void Generate(AntecedentId a, FormulaId c, FirstStep first, int bound) {
    // Copies: the steps below make new formulas and antecedents, which may move the tables.
    const Byte succedentMain = Formula(parts, Stripped(c)).main;
    const int count = Antecedent(parts, a).count;
    const FormulaId last = Antecedent(parts, a).last;
    const AntecedentId prefix = Antecedent(parts, a).prefix;
    if (first == FirstStep::Any) {
      switch (count > 0 ? MainOf(last) : 0) {
        case cp437::kAnd:
          PushRule<K::AndLeft>(a, c, kEmptyFormula, bound);
          break;
        case cp437::kOr:
          PushRule<K::OrLeft>(a, c, kEmptyFormula, bound);
          break;
        default:
          break;
      }
      switch (succedentMain) {
        case cp437::kAnd:
          PushRule<K::AndRight>(a, c, kEmptyFormula, bound);
          break;
        case cp437::kOr:
          PushRule<K::OrRightFirst>(a, c, kEmptyFormula, bound);
          PushRule<K::OrRightSecond>(a, c, kEmptyFormula, bound);
          break;
        case cp437::kImplies:
          PushRule<K::ImpliesRight>(a, c, kEmptyFormula, bound);
          break;
        default:
          break;
      }
    }
    if (first != FirstStep::ModusPonens) {
      if (succedentMain == cp437::kNot) {
        for (std::size_t i = 0; i < candidates.size(); ++i)
          PushRule<K::NotRight>(a, c, candidates[i], bound);
      } else {
        PushRule<K::DoubleNegation>(a, c, kEmptyFormula, bound);
      }
    }
    if (first != FirstStep::Negation) {
      for (std::size_t i = 0; i < candidates.size(); ++i)
        PushRule<K::ModusPonens>(a, c, candidates[i], bound);
    }
    if (first != FirstStep::Any) return;
    // S~ is worth taking only to bring a conjunction or a disjunction to the end for its left
    // rule; S+ drops the last formula.
    const FormulaId cs = Stripped(c);
    for (int i = 0; i + 1 < count; ++i) {
      const Byte m = MainOf(Antecedent(parts, a).entries[i]);
      if (m == cp437::kAnd || m == cp437::kOr)
        Push(K::Exchange, kEmptyFormula, {MoveToEnd(parts, a, i), cs});
    }
    if (count > 0) Push(K::Weakening, kEmptyFormula, {prefix, cs});
  }

  // What the tables take when they grow next (twice what they have), on top of what they hold
  // until the old copy is given back: the memory cap holds with any of them grown.
  std::size_t GrowthBytes() const {
    const auto grown = [](const auto& v) { return v.capacity() * 2 * sizeof(v[0]); };
    return grown(entries) + grown(bestSteps) + grown(stack) + grown(candidates) +
           table.GrowthBytes() + implications.GrowthBytes();
  }

  bool LimitReached() {
    if (nodes >= limits.nodeBudget || (limits.memoryInUse && limits.memoryCap > 0 &&
                                       limits.memoryInUse() + GrowthBytes() > limits.memoryCap)) {
      outOfBudget = true;
      return true;
    }
    switch (poll.ShouldStop(nodes)) {
      case StopReason::kOutOfTime:
        outOfBudget = true;
        return true;
      case StopReason::kStopRequested:
        stopped = true;
        return true;
      case StopReason::kGoOn:
        return false;
    }
    return false;
  }

  // The steps from stack[from] on, tried cheapest first within the bound. Returns the cost of
  // a shortest proof when it is at most the bound (best receives its step), else a lower bound
  // above the bound.
  int TrySteps(std::size_t from, int bound, Step& best) {
    std::sort(stack.begin() + static_cast<std::ptrdiff_t>(from), stack.end(),
              [](const Step& x, const Step& y) {
                if (x.lower != y.lower) return x.lower < y.lower;
                if (x.unknown != y.unknown) return x.unknown < y.unknown;
                return x.size < y.size;
              });
    int found = kInfinite, next = leftOut;
    leftOut = kInfinite;
    for (std::size_t i = from; i < stack.size(); ++i) {
      const Step step = stack[i];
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
        if (outOfBudget || stopped) return kInfinite;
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
    stack.resize(from);
    return found <= bound ? found : std::max(next, bound + 1);
  }

  int Solve(std::uint32_t e, int bound) {
    if (entries[e].exact) return entries[e].exact;
    if (entries[e].lower > bound) return entries[e].lower;
    ++nodes;
    if (LimitReached()) return kInfinite;
    const std::size_t from = stack.size();
    Generate(entries[e].antecedent, entries[e].succedent, FirstStep::Any, bound);
    Step best;
    const int cost = TrySteps(from, bound, best);
    if (outOfBudget || stopped) return kInfinite;
    // The table has grown meanwhile: its entries are found again by their numbers.
    Entry& entry = entries[e];
    if (cost <= bound) {
      entry.exact = Kept(cost);
      entry.best = static_cast<std::uint32_t>(bestSteps.size());
      bestSteps.push_back(best);
      return cost;
    }
    entry.lower = std::max(entry.lower, Kept(cost));
    return entry.lower;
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

  // The proof of a sequent whose cost is known (or, at the goal, of the step given), its steps
  // appended in pre-order; returns the index of its first step.
  int Extract(AntecedentId a, FormulaId c, const Step* goalStep, FoundProof& proof) {
    const int at = proof.Length();
    proof.steps.emplace_back();
    proof.steps[static_cast<size_t>(at)].sequent = SequentText(parts, a, c);
    const Entry& e = entries[EntryOf(a, c)];
    if (!goalStep && e.axiom != 0) {
      proof.steps[static_cast<size_t>(at)].ruleName =
          e.axiom == 1 ? rules::kAxiomName : rules::kEqualityAxiomName;
      return at;
    }
    const Step step = goalStep ? *goalStep : bestSteps[e.best];
    FoundStep& s = proof.steps[static_cast<size_t>(at)];
    s.ruleName = rules::Definition(step.kind).name;
    s.kind = step.kind;
    if (step.parameter != kEmptyFormula) s.parameter = Text<80>(TextOf(parts, step.parameter));
    s.premiseCount = step.count;
    for (int k = 0; k < step.count; ++k) {
      const int child =
          Extract(step.premise[k].antecedent, step.premise[k].succedent, nullptr, proof);
      proof.steps[static_cast<size_t>(at)].premise[k] = child;
    }
    return at;
  }
};

}  // namespace

ShortestAnswer FindShortestProof(SequentParts& parts, Premise goal, FirstStep first,
                                 const formula::Arities& arities, const SearchLimits& limits) {
  ShortestAnswer answer;
  Shortest s(parts, arities, limits);
  s.MakeCandidates(goal);
  const std::uint32_t root = s.EntryOf(goal.antecedent, goal.succedent);
  if (s.entries[root].lower >= kInfinite) return answer;
  if (first == FirstStep::Any && s.entries[root].axiom != 0) {
    answer.outcome = ShortestOutcome::Shortest;
    answer.length = 1;
    s.Extract(goal.antecedent, goal.succedent, nullptr, answer.proof);
    return answer;
  }
  // The goal's own steps are tried here, so that a first step restricted to one rule never
  // enters the table as the goal's cost.
  int bound = std::max(2, static_cast<int>(s.entries[root].lower));
  for (;;) {
    ++s.nodes;
    const std::size_t from = s.stack.size();
    s.Generate(goal.antecedent, goal.succedent, first, bound);
    Step best;
    const int cost = s.TrySteps(from, bound, best);
    answer.nodeCount = s.nodes;
    if (s.stopped) {
      answer.outcome = ShortestOutcome::Stopped;
      return answer;
    }
    if (s.outOfBudget) {
      answer.outcome = ShortestOutcome::OutOfBudget;
      answer.length = bound;
      return answer;
    }
    if (cost <= bound) {
      answer.outcome = ShortestOutcome::Shortest;
      answer.length = cost;
      s.Extract(goal.antecedent, goal.succedent, &best, answer.proof);
      return answer;
    }
    if (cost >= kInfinite) return answer;
    bound = cost;
  }
}

}  // namespace reasoning
