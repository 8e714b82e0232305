// The prover's own searches beside the level-by-level one: the proof with the fewest sequents,
// and a proof built by a fixed plan for every valid sequent.
//
// The shortest proof is found by cost-bounded iterative deepening over sequents with a table of
// what each sequent is known to cost: a sequent costs 1 when it is an axiom, else 1 plus the
// least sum of its premises' costs over the rule steps that fit it. A search with a bound proves
// each sequent within that bound or learns that it costs more; the table keeps the exact costs
// and the lower bounds learnt, so that later rounds with a higher bound do not repeat the work.
// A lower bound that every proof meets prunes most of it: each antecedent formula without which
// the sequent is no longer valid is used by an axiom of its own, so a proof with k such formulas
// has at least k leaves and 2k - 1 sequents.
//
// Its steps are the rule steps a student can take: the rules of kinds 1 to 9, weakening, and the
// exchange that brings a conjunction or disjunction to the end for its left rule. The formulas
// of "»-" and "├¬" are drawn from the candidates: every subformula of the goal, the negation of
// each, and the excluded middle of each letter of the goal. Every premise must be valid and fit
// on a line of 80 characters.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "reasoning/found_proof.hpp"
#include "reasoning/prover.hpp"
#include "reasoning/sequent_parts.hpp"

namespace reasoning {

/// Which first steps a search may take at the goal.
enum class FirstStep {
  /// Any rule step.
  Any,
  /// Only "»-": the formula of "»-" is asked.
  ModusPonens,
  /// Only "├¬", and "¬-" on a succedent that is no negation: the formula of "├¬" is asked.
  Negation,
  /// Only Å├, only ├É: the term is asked (first-order goals).
  ForAllLeft,
  ExistsRight,
  /// Only R=: its formula and terms are asked (first-order goals).
  Equality,
};

/// How a shortest-proof search ended.
enum class ShortestOutcome {
  /// The proof found is a shortest one.
  Shortest,
  /// No proof within the limits: length holds a lower bound.
  OutOfBudget,
  /// The stop poll ended the search.
  Stopped,
  /// No proof at all: the goal is not valid (refuted), or no first step of the kind asked fits.
  NoProof,
};

/// The limits of one search: nodes expanded, memory, time, and the poll that ends it from
/// outside.
struct SearchLimits {
  std::int64_t nodeBudget = 0;
  std::size_t memoryCap = 0;
  /// The memory the request holds now, in bytes.
  std::function<std::size_t()> memoryInUse;
  /// When the request's time is up (SearchPoll::DeadlineAfter); by default never.
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  /// Asked every kStopPollInterval nodes; true ends the search.
  std::function<bool()> stopRequested;
};

/// What a shortest-proof search found.
struct ShortestAnswer {
  ShortestOutcome outcome = ShortestOutcome::NoProof;
  /// The length of the proof (Shortest), or a lower bound of it (OutOfBudget).
  int length = 0;
  FoundProof proof;
  std::int64_t nodeCount = 0;
  /// NoProof because the goal itself is false somewhere: not valid, or, for a first-order
  /// goal, false in a model of one or two elements.
  bool refuted = false;
};

/// Searches the proof of the goal with the fewest sequents, its first step as asked. The
/// arities are the task's: the axiom test reads them.
ShortestAnswer FindShortestProof(SequentParts& parts, Premise goal, FirstStep first,
                                 const formula::Arities& arities, const SearchLimits& limits);

/// More steps than this and a planned proof is given up: no valid sequent of 80 characters
/// needs them.
inline constexpr int kMostPlannedSteps = 20000;

/// A proof of a valid goal built by a fixed plan that never fails on a valid sequent, unless a
/// line would pass 80 characters (then the proof is empty): the formulas of the antecedent and
/// the succedent are taken apart as a refutation tableau would, each tableau step written as the
/// rule steps that stand for it. Not short, but found at once.
FoundProof BuildPlannedProof(SequentParts& parts, Premise goal, const formula::Arities& arities,
                             int mostSteps = kMostPlannedSteps);

}  // namespace reasoning
