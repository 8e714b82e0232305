#include "reasoning/prover.hpp"

#include <memory_resource>

#include "base/cp437.hpp"
#include "reasoning/expansion.hpp"
#include "reasoning/search.hpp"
#include "reasoning/sequent_parts.hpp"

namespace reasoning {
namespace {

// Hands out the request's memory and keeps count of it.
class CountingResource : public std::pmr::memory_resource {
 public:
  std::size_t current = 0;
  std::size_t peak = 0;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    void* p = std::pmr::new_delete_resource()->allocate(bytes, alignment);
    current += bytes;
    if (current > peak) peak = current;
    return p;
  }
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    current -= bytes;
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }
};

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
ProverOutcome Run(Search& s, const ProverRequest& request, const CountingResource& memory) {
  SearchVariables& v = s.vars;
  const Text<80>& sequent = request.sequent;
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  const std::string_view text(reinterpret_cast<const char*>(sequent.Data()),
                              static_cast<size_t>(sequent.Length()));
  const Premise goal{InternAntecedent(s.parts, text.substr(0, static_cast<size_t>(turnstile - 1))),
                     InternFormula(s.parts, text.substr(static_cast<size_t>(turnstile)))};
  v.triedRule = FormulaRuleOf(request.mode);
  CreateRootNode(s, goal);
  if (v.goalProved) return ProverOutcome::ProofFound;
  v.expandedNode = v.levelHeads[0];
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
  std::int64_t nextPoll = kStopPollInterval;
  for (;;) {
    if (!v.expandedNode) return ProverOutcome::NoProof;
    if (v.expandedNode->level == kLevels - 1) return ProverOutcome::GaveUp;
    v.searchSequent = {v.expandedNode->antecedent, v.expandedNode->succedent};
    ExpandNode(s);
    if (v.goalProved) return ProverOutcome::ProofFound;
    if (v.nodeCount >= request.nodeBudget || memory.current > request.memoryCap)
      return ProverOutcome::GaveUp;
    if (v.nodeCount >= nextPoll) {
      nextPoll = (v.nodeCount / kStopPollInterval + 1) * kStopPollInterval;
      if (request.stopRequested && request.stopRequested()) return ProverOutcome::Stopped;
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
  CountingResource memory;
  {
    std::pmr::monotonic_buffer_resource region(std::size_t{64} << 10, &memory);
    SequentParts parts(&region, &memory);
    UseLettersOf(parts, request.sequent);
    Search s(parts, &region, &request.notice);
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
      const SearchNode* first = v.levelHeads[1];
      answer.hintRule = s.NameOf(first ? first->viaRule : NodeRule::kOpen);
      if ((v.triedRule == rules::RuleKind::ModusPonens ||
           v.triedRule == rules::RuleKind::NotRight) &&
          first)
        v.parameterFormula = first->succedent;
      answer.parameterFormula = Text<80>(TextOf(parts, v.parameterFormula));
    }
  }
  answer.peakMemory = memory.peak;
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
