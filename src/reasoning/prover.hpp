// One request to the built-in prover: a complete search for a proof of one sequent, answered
// as a value that the hint, formula and shortest-proof screens show.
//
// A propositional sequent is searched level by level (search.hpp, expansion.hpp), completed by
// the prover's own searches; a sequent of predicate logic, with or without equality, by the
// first-order search for a shortest proof (first_order_search.hpp). A request runs in memory it
// takes from a ProverMemory and gives back whole when it ends: nothing of a request survives it
// but its answer, and the ProverMemory keeps the blocks for the next request. It writes nothing
// on the screen. The two things the search shows while it runs (a premise that would be too
// long, a "»-" candidate whose first premise is not valid) reach the screen through the
// request's notice function, at the moment they happen; a long search can be ended from outside
// through its stop poll, and ends by itself at its node budget, its memory cap and its time
// limit.
//
// The search applies the rules of definitions.hpp; it builds their premises with the patterns of
// patterns.hpp, over the request's numbered formulas.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "reasoning/found_proof.hpp"
#include "rules/definitions.hpp"

namespace reasoning {

using base::Byte;
using base::Text;

/// What a request asks.
enum class ProverMode : std::uint8_t {
  /// The rule to apply next (the rule menu's F10).
  kHint,
  /// The length of a shortest proof, nothing shown.
  kLength,
  /// The first step of a shortest proof, where a finished proof is longer than needed.
  kLongerProof,
  /// The formula A of "»-" (F10 while it is typed).
  kModusPonensFormula,
  /// The formula B of "├¬" (F10 while it is typed).
  kNegationFormula,
  /// F10 while the formula of another rule is typed: there is nothing to answer.
  kOtherFormula,
  /// The term t of Å├, of ├É (F10 while it is typed).
  kForAllTerm,
  kExistsTerm,
  /// The formula A[a] and the terms a and b of R= (F10 while A[a] is typed).
  kEqualityFormula,
};
/// The request of F10 while the formula of a rule of the kind is typed.
ProverMode FormulaModeOf(rules::RuleKind kind);
/// The rule whose parameter a request asks for: »-, ├¬, Å├, ├É or R=; None in the other modes.
rules::RuleKind FormulaRuleOf(ProverMode mode);

/// Which searches answer a request.
enum class ProverSearch : std::uint8_t {
  /// The level-by-level search alone.
  kLevelByLevel,
  /// The level-by-level search, and where it ends without a proof of a valid goal (no rule
  /// found, at the end or after the first expansion, or it gave up), the prover's own searches:
  /// the shortest proof within a budget of its own, else the planned proof. The program's and
  /// the teacher's default.
  kCompleted,
  /// The shortest proof; where its budget ends first, the shorter of the level-by-level
  /// search's proof and the planned proof, its length an upper bound.
  kShortest,
};

/// Which search found the proof of an answer.
enum class FoundBy : std::uint8_t { kNone, kLevelByLevel, kShortest, kPlanned };

/// How a request ended.
enum class ProverOutcome {
  /// The goal was proved: length, hint rule and formula are those of the proof found.
  ProofFound,
  /// Answered after the first expansion of the goal, which added at most one application:
  /// hint rule and formula are known, the length is not.
  AnsweredEarly,
  /// No open node was left before the goal was proved: no rule found, nothing to store.
  NoProof,
  /// The node budget, the memory cap, the time limit or the deepest level was reached first:
  /// nothing to store.
  GaveUp,
  /// The stop poll asked to end the search: nothing to store.
  Stopped,
  /// The sequent is not one the prover reads: no sequent whose formulas it can take apart.
  NotPropositional,
};

/// What the search shows on the screen while it runs.
enum class ProverNotice {
  /// A premise would be longer than 80 characters; the application is dropped (message 39,
  /// a beep and a key).
  PremiseTooLong,
  /// A "»-" candidate whose first premise is not valid is dropped (a beep).
  ModusPonensPremiseInvalid,
};

/// Called at the moment the search shows something; may wait for a key. A long search can show
/// the same thing many thousands of times.
using ProverNoticeFunction = std::function<void(ProverNotice)>;
/// Called every kStopPollInterval nodes; true ends the search as Stopped.
using StopPollFunction = std::function<bool()>;

/// Nodes after which a search gives up: a few tenths of a second of searching (one to ten
/// million nodes a second on one core, depending on the sequents) in well under the memory cap.
inline constexpr std::int64_t kDefaultNodeBudget = 750'000;
/// Memory after which a search gives up, whatever its node count: a lab's machine serves many
/// students searching at once.
inline constexpr std::size_t kDefaultMemoryCap = std::size_t{28} << 20;
/// Time after which a request gives up, all its searches together, whatever their node counts:
/// about half a second.
inline constexpr std::chrono::milliseconds kDefaultTimeLimit{500};
/// Nodes the shortest-proof search expands before it gives up, where it completes the
/// level-by-level search (about half a second), and where a shortest proof is asked. The
/// first-order search has the same budgets (shortestBudget): its nodes take about as long.
inline constexpr std::int64_t kDefaultCompletionBudget = 100'000;
inline constexpr std::int64_t kDefaultShortestBudget = 1'000'000;
/// The stop poll is asked each time the node count passes a multiple of this.
inline constexpr std::int64_t kStopPollInterval = 1024;

class ProverMemory;

/// One request: the sequent, what is asked, and the limits and hooks of its search.
struct ProverRequest {
  /// The sequent to prove.
  Text<80> sequent;
  /// The arities of the task the sequent comes from.
  formula::Arities arities;
  ProverMode mode = ProverMode::kHint;
  ProverSearch search = ProverSearch::kCompleted;
  /// The level-by-level search's nodes, and the nodes the shortest-proof search (and the
  /// first-order search) expands.
  std::int64_t nodeBudget = kDefaultNodeBudget;
  std::int64_t shortestBudget = kDefaultCompletionBudget;
  /// The rules a first-order search may use: those of the task's level. A sequent of a lower
  /// level than the one given is searched with the rules of its own level.
  rules::LanguageLevel level = rules::LanguageLevel::kEquality;
  /// Whether the answer carries the proof found, as rule steps.
  bool wantProof = false;
  std::size_t memoryCap = kDefaultMemoryCap;
  /// The time of all the request's searches together; zero or less: no time limit. None by
  /// default, so that a request's answer does not hang on the machine's speed or load; the
  /// student program and the teacher's tool give theirs (kDefaultTimeLimit).
  std::chrono::steady_clock::duration timeLimit{};
  /// The memory the request takes and gives back, kept for the next request; none: the request
  /// has memory of its own, given back to the system when it ends.
  ProverMemory* memory = nullptr;
  /// None by default.
  ProverNoticeFunction notice;
  /// None by default.
  StopPollFunction stopRequested;
};

/// What a request found.
struct ProverAnswer {
  ProverOutcome outcome = ProverOutcome::NoProof;
  /// The length of the proof found, in sequents; 0 unless the outcome is ProofFound.
  int length = 0;
  /// The first rule of the proof found: a rule name, "S~", "Ax", "A=", a derived closure
  /// ("S7", "S2", "S3"), or "**" when no rule was found.
  Text<2> hintRule;
  /// The formula that goes with the hint ("»-": A, "├¬": B, R=: A[a]; a derived closure's
  /// letter), as the search left it; empty when none.
  Text<80> parameterFormula;
  /// For a hint Å├ or ├É: the term t; for R=: the terms a and b.
  Byte term = ' ', termA = ' ', termB = ' ';
  /// The kind of the hint's rule when it is a rule (None for an axiom, a closure or "**"): it
  /// tells the two rules named "├v" apart.
  rules::RuleKind hintKind = rules::RuleKind::None;
  /// For a hint "├v": the disjunct its premise keeps.
  Text<80> disjunct;
  /// Which search found the proof; whether its length is the least any proof has (the
  /// shortest-proof search ended), else only the length of the proof found.
  FoundBy foundBy = FoundBy::kNone;
  bool least = false;
  /// With ProverSearch::kShortest: a length no proof is shorter than.
  int lowerBound = 0;
  /// Whether the first-order search answered (the sequent is not propositional).
  bool firstOrder = false;
  /// With outcome NoProof: the sequent is false somewhere (for a first-order one, in a model of
  /// one or two elements), so no proof is to be found.
  bool refuted = false;
  /// The proof found, when the request asked for it (empty when a line of it would pass 80
  /// characters).
  FoundProof proof;
  /// Search nodes made, the goal node included (and the nodes the shortest-proof search
  /// expanded).
  std::int64_t nodeCount = 0;
  /// The most memory the request held at one time, in bytes.
  std::size_t peakMemory = 0;
};

/// Whether the prover reads the sequent: one "├", a succedent, and antecedent formulas that are
/// well-formed propositional formulas over the letters "A" to "Z".
bool IsProverSequent(const Text<80>& sequent);

/// Runs one request to its end.
ProverAnswer RunProverRequest(const ProverRequest& request);

/// The rule a hint names to the student: a derived closure is named by the first rule of the
/// proof it stands for ("S3" by "¬-", "S2" by "├¬"); every other name as it is.
Text<2> ShownRuleName(const Text<2>& hintRule);

}  // namespace reasoning
