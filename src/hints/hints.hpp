// The built-in teacher on the screen: the prover asked about a sequent of the student's proof,
// and its answer on the message row (the next rule, the formula of "»-" or "├¬", the first rule
// of a shortest proof), with the shortest length kept in the node.
//
// While a search runs, "the prover is working" stays on the message row and the keyboard is
// polled: Esc ends the search without an answer, other keys typed stay for afterwards, and an
// ending signal (the window closed) ends the program as it does while a key is awaited.
#pragma once

#include <chrono>
#include <cstdint>

#include "reasoning/prover.hpp"
#include "reasoning/prover_memory.hpp"
#include "rules/definitions.hpp"
#include "ui/messages.hpp"

namespace tree {
struct ProofNode;
}

namespace hints {

using reasoning::ProverAnswer;
using reasoning::ProverOutcome;

/// Nodes the shortest-proof search of a student's request expands at most; the request's time
/// limit often ends it first.
inline constexpr std::int64_t kExactHintBudget = 200'000;

/// The limits of the program's requests to the prover.
struct HintState {
  /// Search nodes after which the level-by-level search gives up, and the budget of the
  /// prover's own searches where they complete it.
  std::int64_t nodeBudget = reasoning::kDefaultNodeBudget;
  std::int64_t completionBudget = reasoning::kDefaultCompletionBudget;
  /// Which searches answer: the level-by-level search completed by the prover's own (the
  /// default), or the shortest proof (--hints=exact), within its own budget.
  reasoning::ProverSearch search = reasoning::ProverSearch::kCompleted;
  std::int64_t exactBudget = kExactHintBudget;
  /// Time after which a request gives up, all its searches together.
  std::chrono::steady_clock::duration timeLimit = reasoning::kDefaultTimeLimit;
};

/// What a request to the prover on the screen works with.
struct HintContext {
  const ui::MessageTable& messages;
  /// The task's language level: the rules a first-order search may use.
  rules::LanguageLevel level;
  /// The task's arities.
  const formula::Arities& arities;
  HintState limits;
  /// The memory the requests take, kept from one to the next; none: each has its own.
  reasoning::ProverMemory* memory = nullptr;
};

/// Asks the prover about the node's sequent in a request mode and shows the answer. The hint and
/// length modes keep the length found in the node's shortestLength, or kLengthNotFound when
/// there is none to find. Returns how the request ended (NotPropositional for a sequent the
/// prover cannot take apart, with message 115).
ProverOutcome AskProver(const HintContext& context, tree::ProofNode& node,
                        reasoning::ProverMode mode);

/// Writes the answer of a request in a mode on the message row.
void ShowProverAnswer(const ui::MessageTable& messages, const ProverAnswer& answer,
                      reasoning::ProverMode mode);

}  // namespace hints
