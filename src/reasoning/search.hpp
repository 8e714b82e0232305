// The prover's search space: search nodes level by level, their closures, proving and
// discarding, the walk to the next open node, and the length of the proof found.
//
// The search is breadth-first over levels 0 to 20. Each node is one sequent; the nodes of a level
// are kept in a list in the order they were made. Expanding a node (expansion.hpp) adds the
// premises of its rule applications to the next level through AddApplication. A node is closed
// when it is made if it is an axiom or matches a derived closure ("S7" the excluded middle, "S2"
// and "S3" a contradiction); a node is proved when the premises of one of its applications are;
// its other applications are then discarded, and the search is over once the goal is proved.
//
// Nodes of level 20 are made and closed like any other but never expanded, so nothing is made
// beyond the last list; a search that has only such nodes left gives up.
#pragma once

#include <array>
#include <cstdint>
#include <memory_resource>

#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "reasoning/prover.hpp"
#include "reasoning/prover_memory.hpp"
#include "reasoning/sequent_parts.hpp"
#include "rules/definitions.hpp"

namespace reasoning {

/// Levels 0 (the goal) to 20.
inline constexpr int kLevels = 21;

/// The rule name of a search node: a rule the prover applies, an axiom or a derived closure,
/// one byte a node.
enum class NodeRule : std::uint8_t {
  kOpen = 0,  // "**"
  // The rules of the kinds 1 to 9 (NodeRuleOf) come in between.
  kAxiom = 10,                 // "Ax"
  kEqualityAxiom = 11,         // "A="
  kExcludedMiddle = 12,        // "S7"
  kNegatedContradiction = 13,  // "S2"
  kContradiction = 14,         // "S3"
  kExchangeFirst = 15,         // "S~"
  kNone = 16,                  // empty (the goal's viaRule)
};
inline constexpr int kNodeRules = 17;
/// The rules the prover applies: the propositional rules of the connectives and ¬-.
inline constexpr rules::RuleKind kLastProverRule = rules::RuleKind::DoubleNegation;
/// The node rule of a rule the prover applies.
constexpr NodeRule NodeRuleOf(rules::RuleKind kind) {
  return static_cast<NodeRule>(kind);
}

/// The rule kind of a node rule that is a rule the prover applies; None for the others.
constexpr rules::RuleKind KindOf(NodeRule rule) {
  const auto k = static_cast<std::uint8_t>(rule);
  return k >= 1 && k <= static_cast<std::uint8_t>(kLastProverRule) ? static_cast<rules::RuleKind>(k)
                                                                   : rules::RuleKind::None;
}

/// Node states.
inline constexpr std::uint8_t kOpenWithSibling = 0;  // open; the other premise is not proved
inline constexpr std::uint8_t kOpen = 1;             // open; no other premise outstanding
inline constexpr std::uint8_t kProvedAlone = 2;      // proved; the other premise is not
inline constexpr std::uint8_t kProved = 3;           // proved with its application complete
inline constexpr std::uint8_t kDiscarded = 4;

/// One sequent of the search space, in 32 bytes. The nodes of a level are kept in a list in the
/// order they were made (Search::levels); a node's premises and its sibling are found by their
/// numbers in the lists.
struct SearchNode {
  /// The node whose rule application produced it, on the level below; none at the goal.
  SearchNode* parent = nullptr;
  AntecedentId antecedent = kEmptyAntecedent;
  FormulaId succedent = kEmptyFormula;
  /// Its number in its level's list.
  std::uint32_t index = 0;
  /// The nodes its applications added: a run of premiseCount nodes of the next level's list,
  /// starting at number firstPremise (they are all made while it is expanded).
  std::uint32_t firstPremise = 0;
  std::uint16_t premiseCount = 0;
  std::uint8_t state = kOpen;
  /// "**" until an application is built for it, then that rule; or the closure that closed it.
  NodeRule ruleName = NodeRule::kOpen;
  /// The rule whose application made it, or "S~" when that application first moved its
  /// principal formula (first premise only); none at the goal.
  NodeRule viaRule = NodeRule::kNone;
  std::uint8_t level = 0;
  /// The other premise of the same application: the next node of the list (+1), the one before
  /// it (-1), or none (0).
  std::int8_t sibling = 0;
};

static_assert(sizeof(SearchNode) <= 32);

/// The search variables, reset with = {} before a search.
struct SearchVariables {
  SearchNode* expandedNode = nullptr;
  /// The sequent being expanded, with its principal formula moved when a left rule moved it.
  Premise searchSequent;
  rules::RuleKind triedRule = rules::RuleKind::None;
  FormulaId parameterFormula = kEmptyFormula;
  NodeRule hintRule = NodeRule::kOpen;
  std::int64_t nodeCount = 0;
  int exchangeCount = 0;
  bool goalProved = false;
  bool nodeAdded = false;
  /// Numbers the expansions; a "├¬" formula tried in this expansion carries its number
  /// (TriedNegationParameters: every formula tried at a node is kept, however many).
  std::uint32_t expansion = 0;
};

/// One search: its memory, its formulas, the rules it uses and its variables.
struct Search {
  Search(SequentParts& sequentParts, std::pmr::memory_resource* memory,
         const ProverNoticeFunction* noticeFunction);

  SequentParts& parts;
  /// Where the lists of nodes take their chunks from.
  std::pmr::memory_resource* memory;
  const ProverNoticeFunction* notice;
  /// The nodes of each level, in the order they were made; records never move.
  ChunkedLists<SearchNode, kLevels> levels;
  /// The names of the node rules, the rules' from their definitions.
  std::array<Text<2>, kNodeRules> names{};
  /// The name of a node rule.
  const Text<2>& NameOf(NodeRule rule) const { return names[static_cast<size_t>(rule)]; }
  /// The arities of the task the goal comes from: the axiom test reads them.
  formula::Arities arities;
  SearchVariables vars;
};

/// The goal node, once made.
inline SearchNode* GoalNode(Search& s) {
  return s.levels[0].Size() > 0 ? &s.levels[0][0] : nullptr;
}
inline const SearchNode* GoalNode(const Search& s) {
  return s.levels[0].Size() > 0 ? &s.levels[0][0] : nullptr;
}
/// The other premise of the node's application; none for one premise.
inline SearchNode* Sibling(Search& s, const SearchNode* n) {
  return n->sibling == 0 ? nullptr
                         : &s.levels[n->level][static_cast<std::uint32_t>(
                               static_cast<std::int64_t>(n->index) + n->sibling)];
}
/// Premise k (0-based, below premiseCount) of the node's applications.
inline SearchNode* PremiseOf(Search& s, const SearchNode* n, std::uint32_t k) {
  return &s.levels[n->level + 1u][n->firstPremise + k];
}
inline const SearchNode* PremiseOf(const Search& s, const SearchNode* n, std::uint32_t k) {
  return &s.levels[n->level + 1u][n->firstPremise + k];
}
/// Gives the search's nodes back to its memory, once nothing more is read from them; the
/// formulas stay.
void ReleaseNodes(Search& s);

/// Makes the goal node and tests it for closure (axiom, contradiction).
void CreateRootNode(Search& s, Premise goal);
/// Adds the premises of one rule application (p2 empty for one premise) on the level.
void AddApplication(Search& s, Premise p1, Premise p2, int level, SearchNode* parent);
/// The loop test: some node from the given one down to the goal has the same succedent and at
/// least the antecedent formulas of the sequent.
bool SubsumedByAncestor(const Search& s, Premise p, const SearchNode* node);
/// Closes a node whose succedent is an excluded middle X v ¬X ("S7").
bool ExcludedMiddleClosure(Search& s, SearchNode* n);
/// Closes a node whose antecedent holds a letter and its negation ("S2" with a negated
/// succedent, else "S3"); the letter becomes the parameter formula.
bool ContradictionClosure(Search& s, SearchNode* n);
/// Proves a node, discards its other applications, and proves upwards what that completes.
void MarkProved(Search& s, SearchNode* n);
/// Discards the node's premises that are not part of a completed application, with their
/// subtrees.
void DiscardAlternatives(Search& s, SearchNode* n);
/// Discards everything above the node.
void DiscardSubtree(Search& s, SearchNode* n);
/// The next open node in level order, or none.
SearchNode* NextOpenNode(Search& s, SearchNode* n);
/// After the goal is proved: the length of the proof found; sets the hint rule and, for "»-"
/// and "├¬", the parameter formula.
int ProofLength(Search& s);

}  // namespace reasoning
