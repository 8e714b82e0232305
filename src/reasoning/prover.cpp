#include "reasoning/prover.hpp"

#include "base/cp437.hpp"
#include "reasoning/expansion.hpp"
#include "reasoning/prover_memory.hpp"
#include "reasoning/search.hpp"
#include "reasoning/search_poll.hpp"
#include "reasoning/sequent_parts.hpp"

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

// The search of one request, up to the answer. s.vars are fresh.
ProverOutcome Run(Search& s, const ProverRequest& request, const ProverMemory& memory) {
  SearchVariables& v = s.vars;
  const Text<80>& sequent = request.sequent;
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  const std::string_view text(reinterpret_cast<const char*>(sequent.Data()),
                              static_cast<size_t>(sequent.Length()));
  const Premise goal{InternAntecedent(s.parts, text.substr(0, static_cast<size_t>(turnstile - 1))),
                     InternFormula(s.parts, text.substr(static_cast<size_t>(turnstile)))};
  v.triedRule = FormulaRuleOf(request.mode);
  SearchPoll poll(request.timeLimit, &request.stopRequested);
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

ProverAnswer RunProverRequest(const ProverRequest& request) {
  ProverAnswer answer;
  answer.hintRule = "**";
  if (!IsProverSequent(request.sequent)) {
    answer.outcome = ProverOutcome::NotPropositional;
    return answer;
  }
  ProverMemory own;
  ProverMemory& memory = request.memory ? *request.memory : own;
  const std::size_t before = memory.InUse();
  memory.ResetPeak();
  {
    Region region(&memory);
    SequentParts parts(&region, &memory);
    UseLettersOf(parts, request.sequent);
    Search s(parts, &memory, &request.notice);
    s.arities = request.arities;
    answer.outcome = Run(s, request, memory);
    SearchVariables& v = s.vars;
    answer.nodeCount = v.nodeCount;
    if (answer.outcome == ProverOutcome::ProofFound) {
      answer.length = ProofLength(s);
      answer.hintRule = s.NameOf(v.hintRule);
      answer.parameterFormula = Text<80>(TextOf(parts, v.parameterFormula));
    } else if (answer.outcome == ProverOutcome::AnsweredEarly) {
      // The rule of the one application the first expansion added ("**" for none), and for
      // "»-" and "├¬" the formula it was built with.
      const SearchNode* first = s.levels[1].Size() > 0 ? &s.levels[1][0] : nullptr;
      answer.hintRule = s.NameOf(first ? first->viaRule : NodeRule::kOpen);
      if ((v.triedRule == rules::RuleKind::ModusPonens ||
           v.triedRule == rules::RuleKind::NotRight) &&
          first)
        v.parameterFormula = first->succedent;
      answer.parameterFormula = Text<80>(TextOf(parts, v.parameterFormula));
    }
  }
  answer.peakMemory = memory.Peak() - before;
  // What is kept for the next request stays within one request's cap.
  memory.Trim(request.memoryCap);
  return answer;
}

ProverMode FormulaModeOf(rules::RuleKind kind) {
  if (kind == rules::RuleKind::ModusPonens) return ProverMode::kModusPonensFormula;
  if (kind == rules::RuleKind::NotRight) return ProverMode::kNegationFormula;
  return ProverMode::kOtherFormula;
}

rules::RuleKind FormulaRuleOf(ProverMode mode) {
  if (mode == ProverMode::kModusPonensFormula) return rules::RuleKind::ModusPonens;
  if (mode == ProverMode::kNegationFormula) return rules::RuleKind::NotRight;
  return rules::RuleKind::None;
}

Text<2> ShownRuleName(const Text<2>& hintRule) {
  if (hintRule == "S3") return rules::Definition(rules::RuleKind::DoubleNegation).name;
  if (hintRule == "S2") return rules::Definition(rules::RuleKind::NotRight).name;
  return hintRule;
}

}  // namespace reasoning
