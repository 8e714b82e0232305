#include "reasoning/prover.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "reasoning/expansion.hpp"
#include "reasoning/first_order_search.hpp"
#include "reasoning/prover_memory.hpp"
#include "reasoning/search.hpp"
#include "reasoning/search_poll.hpp"
#include "reasoning/sequent_parts.hpp"
#include "reasoning/shortest_search.hpp"
#include "rules/axioms.hpp"

namespace reasoning {
namespace {

// A propositional formula: letters, "¬", the two-place connectives and parentheses, read
// operand by operand.
bool IsPropositionalFormula(const Text<80>& s, int from, int to) {
  bool expectOperand = true;
  int depth = 0;
  for (int i = from; i <= to; ++i) {
    const Byte c = s[i];
    if (c >= 'A' && c <= 'Z') {
      if (!expectOperand) return false;
      expectOperand = false;
    } else if (c == cp437::kNot) {
      if (!expectOperand) return false;
    } else if (c == '(') {
      if (!expectOperand) return false;
      ++depth;
    } else if (c == ')') {
      if (expectOperand || depth == 0) return false;
      --depth;
    } else if (c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies) {
      if (expectOperand) return false;
      expectOperand = true;
    } else {
      return false;
    }
  }
  return !expectOperand && depth == 0;
}

Premise GoalOf(SequentParts& parts, const Text<80>& sequent);

// The level-by-level search of one request, up to its answer, within the request's time. s.vars
// are fresh.
ProverOutcome Run(Search& s, const ProverRequest& request, const ProverMemory& memory,
                  SearchPoll::Clock::time_point deadline) {
  SearchVariables& v = s.vars;
  const Premise goal = GoalOf(s.parts, request.sequent);
  // The level-by-level search knows the formulas of "»-" and "├¬" only.
  const rules::RuleKind asked = FormulaRuleOf(request.mode);
  v.triedRule = asked == rules::RuleKind::ModusPonens || asked == rules::RuleKind::NotRight
                    ? asked
                    : rules::RuleKind::None;
  SearchPoll poll(deadline, &request.stopRequested);
  CreateRootNode(s, goal);
  if (v.goalProved) return ProverOutcome::ProofFound;
  v.expandedNode = GoalNode(s);
  v.searchSequent = goal;
  if (request.mode != ProverMode::kLength) {
    // The goal's first expansion: only the candidates of the rule whose formula is asked.
    if (request.mode == ProverMode::kModusPonensFormula) {
      ModusPonensCandidates(s, goal.succedent, goal.antecedent);
    } else if (request.mode == ProverMode::kNegationFormula) {
      ++v.expansion;
      NegationFamily(s);
    } else {
      ExpandNode(s);
    }
    if (v.nodeCount < 4) return ProverOutcome::AnsweredEarly;
    if (v.goalProved) return ProverOutcome::ProofFound;
    v.expandedNode = NextOpenNode(s, v.expandedNode);
  }
  for (;;) {
    if (!v.expandedNode) return ProverOutcome::NoProof;
    if (v.expandedNode->level == kLevels - 1) return ProverOutcome::GaveUp;
    v.searchSequent = {v.expandedNode->antecedent, v.expandedNode->succedent};
    ExpandNode(s);
    if (v.goalProved) return ProverOutcome::ProofFound;
    if (v.nodeCount >= request.nodeBudget || memory.InUse() > request.memoryCap)
      return ProverOutcome::GaveUp;
    switch (poll.ShouldStop(v.nodeCount)) {
      case StopReason::kOutOfTime:
        return ProverOutcome::GaveUp;
      case StopReason::kStopRequested:
        return ProverOutcome::Stopped;
      case StopReason::kGoOn:
        break;
    }
    v.expandedNode = NextOpenNode(s, v.expandedNode);
  }
}

}  // namespace

bool IsProverSequent(const Text<80>& sequent) {
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  if (turnstile == 0 || sequent.Pos(cp437::kTurnstile, turnstile + 1) != 0) return false;
  if (!IsPropositionalFormula(sequent, turnstile + 1, sequent.Length())) return false;
  int start = 1;
  for (int i = 1; i < turnstile; ++i) {
    if (sequent[i] != ',') continue;
    if (!IsPropositionalFormula(sequent, start, i - 1)) return false;
    start = i + 1;
  }
  return turnstile == 1 || IsPropositionalFormula(sequent, start, turnstile - 1);
}

namespace {

Premise GoalOf(SequentParts& parts, const Text<80>& sequent) {
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  const std::string_view text(reinterpret_cast<const char*>(sequent.Data()),
                              static_cast<size_t>(sequent.Length()));
  return {InternAntecedent(parts, text.substr(0, static_cast<size_t>(turnstile - 1))),
          InternFormula(parts, text.substr(static_cast<size_t>(turnstile)))};
}

// The first steps of the proof a mode asks about: only the rule whose parameter is typed ("├¬"
// with the negation family).
FirstStep FirstStepOf(ProverMode mode) {
  switch (mode) {
    case ProverMode::kModusPonensFormula:
      return FirstStep::ModusPonens;
    case ProverMode::kNegationFormula:
      return FirstStep::Negation;
    case ProverMode::kForAllTerm:
      return FirstStep::ForAllLeft;
    case ProverMode::kExistsTerm:
      return FirstStep::ExistsRight;
    case ProverMode::kEqualityFormula:
      return FirstStep::Equality;
    default:
      return FirstStep::Any;
  }
}

// The answer taken from a proof of the prover's own searches: its length, its first rule (its
// formula for "»-" and "├¬").
void AnswerWith(const FoundProof& proof, FoundBy by, bool least, bool wantProof,
                ProverAnswer& answer) {
  const FoundStep& first = proof.steps.front();
  answer.outcome = ProverOutcome::ProofFound;
  answer.length = proof.Length();
  answer.hintRule = first.ruleName;
  answer.hintKind = first.kind;
  answer.parameterFormula = first.parameter;
  answer.term = first.term;
  answer.termA = first.termA;
  answer.termB = first.termB;
  answer.foundBy = by;
  answer.least = least;
  answer.proof = wantProof ? proof : FoundProof{};
}

// The answer of the level-by-level search: its proof's length, first rule and formula, or its early
// answer after the first expansion.
void AnswerFromSearch(Search& s, const ProverRequest& request, ProverAnswer& answer) {
  SearchVariables& v = s.vars;
  if (answer.outcome == ProverOutcome::ProofFound) {
    answer.length = ProofLength(s);
    answer.hintRule = s.NameOf(v.hintRule);
    answer.hintKind = KindOf(v.hintRule);
    answer.parameterFormula = Text<80>(TextOf(s.parts, v.parameterFormula));
    answer.foundBy = FoundBy::kLevelByLevel;
    if (request.wantProof) answer.proof = ProofOfSearch(s);
  } else if (answer.outcome == ProverOutcome::AnsweredEarly) {
    // The rule of the one application the first expansion added ("**" for none), and for
    // "»-" and "├¬" the formula it was built with.
    const SearchNode* first = s.levels[1].Size() > 0 ? &s.levels[1][0] : nullptr;
    answer.hintRule = s.NameOf(first ? first->viaRule : NodeRule::kOpen);
    answer.hintKind = first ? KindOf(first->viaRule) : rules::RuleKind::None;
    if ((v.triedRule == rules::RuleKind::ModusPonens || v.triedRule == rules::RuleKind::NotRight) &&
        first)
      v.parameterFormula = first->succedent;
    answer.parameterFormula = Text<80>(TextOf(s.parts, v.parameterFormula));
  }
}

SearchLimits ShortestLimits(const ProverRequest& request, const ProverMemory& memory,
                            SearchPoll::Clock::time_point deadline) {
  SearchLimits limits;
  limits.nodeBudget = request.shortestBudget;
  limits.memoryCap = request.memoryCap;
  limits.memoryInUse = [&memory] { return memory.InUse(); };
  limits.deadline = deadline;
  limits.stopRequested = request.stopRequested;
  return limits;
}

// Where the level-by-level search found no proof: the shortest proof within its budget and what
// is left of the request's time, else the planned one. The level-by-level search's nodes are
// given back first; the formulas it met stay for the searches that follow.
void Complete(Search& s, Premise goal, const ProverRequest& request, const ProverMemory& memory,
              SearchPoll::Clock::time_point deadline, ProverAnswer& answer) {
  ReleaseNodes(s);
  const ShortestAnswer shortest =
      FindShortestProof(s.parts, goal, FirstStepOf(request.mode), s.arities,
                        ShortestLimits(request, memory, deadline));
  answer.nodeCount += shortest.nodeCount;
  if (shortest.outcome == ShortestOutcome::Stopped) {
    answer.outcome = ProverOutcome::Stopped;
    return;
  }
  if (shortest.outcome == ShortestOutcome::Shortest) {
    AnswerWith(shortest.proof, FoundBy::kShortest, true, request.wantProof, answer);
    return;
  }
  // The plan costs a step a sequent; it gets the budget of its own that the shortest-proof
  // search got.
  const FoundProof planned = BuildPlannedProof(
      s.parts, goal, s.arities,
      static_cast<int>(std::clamp<std::int64_t>(request.shortestBudget, 0, kMostPlannedSteps)));
  if (!planned.Empty()) {
    AnswerWith(planned, FoundBy::kPlanned, false, request.wantProof, answer);
    return;
  }
  // Still no proof: "gave up" when a search ran out of its budget, "no rule" when none had any
  // proof to find (every proof would pass a line).
  if (shortest.outcome == ShortestOutcome::OutOfBudget) answer.outcome = ProverOutcome::GaveUp;
}

// The shortest proof; where its budget ends first, the shorter of the level-by-level search's
// proof and the planned proof, as an upper bound.
void Shortest(Search& s, Premise goal, const ProverRequest& request, const ProverMemory& memory,
              SearchPoll::Clock::time_point deadline, ProverAnswer& answer) {
  const ShortestAnswer shortest =
      FindShortestProof(s.parts, goal, FirstStepOf(request.mode), s.arities,
                        ShortestLimits(request, memory, deadline));
  answer.nodeCount = shortest.nodeCount;
  answer.outcome = ProverOutcome::NoProof;
  if (shortest.outcome == ShortestOutcome::Stopped) {
    answer.outcome = ProverOutcome::Stopped;
    return;
  }
  if (shortest.outcome == ShortestOutcome::Shortest) {
    AnswerWith(shortest.proof, FoundBy::kShortest, true, request.wantProof, answer);
    answer.lowerBound = shortest.length;
    return;
  }
  if (shortest.outcome == ShortestOutcome::NoProof) {
    // No proof among the candidates' steps within a line: the plan may still find one.
    const FoundProof planned = BuildPlannedProof(s.parts, goal, s.arities);
    if (!planned.Empty()) AnswerWith(planned, FoundBy::kPlanned, false, request.wantProof, answer);
    return;
  }
  answer.lowerBound = shortest.length;
  ProverAnswer levelByLevel;
  levelByLevel.outcome = Run(s, request, memory, deadline);
  answer.nodeCount += s.vars.nodeCount;
  if (levelByLevel.outcome == ProverOutcome::Stopped) {
    answer.outcome = ProverOutcome::Stopped;
    return;
  }
  const FoundProof planned = BuildPlannedProof(s.parts, goal, s.arities);
  if (levelByLevel.outcome == ProverOutcome::ProofFound) {
    AnswerFromSearch(s, request, levelByLevel);
    if (planned.Empty() || levelByLevel.length <= planned.Length()) {
      const int lowerBound = answer.lowerBound;
      const std::int64_t nodes = answer.nodeCount;
      answer = levelByLevel;
      answer.lowerBound = lowerBound;
      answer.nodeCount = nodes;
      return;
    }
  }
  if (!planned.Empty()) {
    AnswerWith(planned, FoundBy::kPlanned, false, request.wantProof, answer);
    return;
  }
  answer.outcome = ProverOutcome::GaveUp;
}

// The disjunct a "├v" hint keeps: the left or the right one of the goal's succedent.
void KeepDisjunct(SequentParts& parts, Premise goal, ProverAnswer& answer) {
  if (answer.hintKind != rules::RuleKind::OrRightFirst &&
      answer.hintKind != rules::RuleKind::OrRightSecond)
    return;
  const FormulaParts& d = Formula(parts, Formula(parts, goal.succedent).stripped);
  const FormulaId kept = answer.hintKind == rules::RuleKind::OrRightFirst ? d.left : d.right;
  answer.disjunct = Text<80>(TextOf(parts, Formula(parts, kept).stripped));
}

// A sequent of predicate logic: the shortest proof among the first-order search's steps,
// within the budget of the prover's own searches. Its proof is one of the fewest sequents.
void RunFirstOrder(const ProverRequest& request, ProverMemory& memory,
                   SearchPoll::Clock::time_point deadline, ProverAnswer& answer) {
  Region region(&memory);
  SequentParts parts(&region, &memory);
  UseLettersOf(parts, request.sequent);
  const Premise goal = GoalOf(parts, request.sequent);
  const rules::LanguageLevel level = std::min(request.level, SequentLevel(request.sequent));
  const ShortestAnswer shortest =
      FindFirstOrderProof(parts, request.sequent, goal, FirstStepOf(request.mode), level,
                          request.arities, ShortestLimits(request, memory, deadline));
  answer.firstOrder = true;
  answer.nodeCount = shortest.nodeCount;
  switch (shortest.outcome) {
    case ShortestOutcome::Shortest:
      // Never a step the student could not take: such a proof would be no answer.
      if (!EveryStepTaken(shortest.proof, level, request.arities)) {
        answer.outcome = ProverOutcome::GaveUp;
        break;
      }
      AnswerWith(shortest.proof, FoundBy::kShortest, true, request.wantProof, answer);
      answer.lowerBound = shortest.length;
      break;
    case ShortestOutcome::OutOfBudget:
      answer.outcome = ProverOutcome::GaveUp;
      answer.lowerBound = shortest.length;
      break;
    case ShortestOutcome::Stopped:
      answer.outcome = ProverOutcome::Stopped;
      break;
    case ShortestOutcome::NoProof:
      answer.outcome = ProverOutcome::NoProof;
      answer.refuted = shortest.refuted;
      break;
  }
  KeepDisjunct(parts, goal, answer);
}

}  // namespace

ProverAnswer RunProverRequest(const ProverRequest& request) {
  ProverAnswer answer;
  answer.hintRule = "**";
  const bool propositional = IsProverSequent(request.sequent);
  if (!propositional && !IsFirstOrderSequent(request.sequent)) {
    answer.outcome = ProverOutcome::NotPropositional;
    return answer;
  }
  ProverMemory own;
  ProverMemory& memory = request.memory ? *request.memory : own;
  const std::size_t before = memory.InUse();
  memory.ResetPeak();
  // What the request uses is within its cap; what it holds besides, kept for later, too.
  memory.SetHoldLimit(request.memoryCap);
  // One time limit for all the searches of the request.
  const SearchPoll::Clock::time_point deadline = SearchPoll::DeadlineAfter(request.timeLimit);
  if (!propositional) {
    RunFirstOrder(request, memory, deadline, answer);
  } else {
    Region region(&memory);
    SequentParts parts(&region, &memory);
    UseLettersOf(parts, request.sequent);
    Search s(parts, &memory, &request.notice);
    s.arities = request.arities;
    const Premise goal = GoalOf(parts, request.sequent);
    if (request.search == ProverSearch::kShortest) {
      Shortest(s, goal, request, memory, deadline, answer);
    } else {
      answer.outcome = Run(s, request, memory, deadline);
      answer.nodeCount = s.vars.nodeCount;
      AnswerFromSearch(s, request, answer);
      // No rule found (after the whole search, or after the first expansion) and giving up are
      // the endings the prover's own searches complete.
      const bool noRule =
          answer.outcome == ProverOutcome::NoProof ||
          (answer.outcome == ProverOutcome::AnsweredEarly && answer.hintRule == rules::kOpenName);
      if (request.search == ProverSearch::kCompleted &&
          (noRule || answer.outcome == ProverOutcome::GaveUp))
        Complete(s, goal, request, memory, deadline, answer);
    }
    KeepDisjunct(parts, goal, answer);
  }
  answer.peakMemory = memory.Peak() - before;
  // What is kept for the next request stays within one request's cap.
  memory.Trim(request.memoryCap);
  return answer;
}

namespace {

// The rules whose parameter F10 answers while it is typed, with their modes.
constexpr struct {
  rules::RuleKind kind;
  ProverMode mode;
} kParameterModes[] = {
    {rules::RuleKind::ModusPonens, ProverMode::kModusPonensFormula},
    {rules::RuleKind::NotRight, ProverMode::kNegationFormula},
    {rules::RuleKind::ForAllLeft, ProverMode::kForAllTerm},
    {rules::RuleKind::ExistsRight, ProverMode::kExistsTerm},
    {rules::RuleKind::Equality, ProverMode::kEqualityFormula},
};

}  // namespace

ProverMode FormulaModeOf(rules::RuleKind kind) {
  for (const auto& m : kParameterModes)
    if (m.kind == kind) return m.mode;
  return ProverMode::kOtherFormula;
}

rules::RuleKind FormulaRuleOf(ProverMode mode) {
  for (const auto& m : kParameterModes)
    if (m.mode == mode) return m.kind;
  return rules::RuleKind::None;
}

Text<2> ShownRuleName(const Text<2>& hintRule) {
  if (hintRule == "S3") return rules::Definition(rules::RuleKind::DoubleNegation).name;
  if (hintRule == "S2") return rules::Definition(rules::RuleKind::NotRight).name;
  return hintRule;
}

}  // namespace reasoning
