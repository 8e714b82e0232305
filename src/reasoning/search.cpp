/*
 * Grows a tree of sequents in which the premises of rule applications hang from the sequent they
 * would prove. CreateRootNode comes first; AddApplication then appends premises to a node and
 * tests them for closure at once, and NextOpenNode gives the next node still open. A closure
 * climbs through MarkProved, which discards the alternatives no longer needed, until the goal is
 * reached. ProofLength reads the proof that remains, so it must run before ReleaseNodes.
 */
#include "reasoning/search.hpp"

#include <new>

#include "base/cp437.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/numbered_sequents.hpp"
#include "rules/axioms.hpp"

namespace reasoning {

namespace {

// The index is read before the append, so it is the record's own place in its level. Records never
// move, so the pointer stays good while further nodes are added.
SearchNode* NewNode(Search& s, int level) {
  ChunkedList<SearchNode>& list = s.levels[static_cast<size_t>(level)];
  SearchNode node;
  node.index = list.Size();
  node.level = static_cast<std::uint8_t>(level);
  return &list.Append(node);
}

// The axiom test on the node's sequent.
bool AxiomClosure(Search& s, SearchNode* n) {
  const Text<2> name = AxiomNameOf(s.parts, n->antecedent, n->succedent, s.arities);
  if (name.Empty()) return false;
  n->ruleName = name == rules::kEqualityAxiomName ? NodeRule::kEqualityAxiom : NodeRule::kAxiom;
  return true;
}

// The first test that fits sets ruleName, so the order decides the count in ProvedSize: an axiom
// counts 1 sequent, the derived closures 3, 4 or 8.
bool Closed(Search& s, SearchNode* n) {
  return AxiomClosure(s, n) || ExcludedMiddleClosure(s, n) || ContradictionClosure(s, n);
}

}  // namespace

Search::Search(SequentParts& sequentParts, std::pmr::memory_resource* nodeMemory,
               const ProverNoticeFunction* noticeFunction)
    : parts(sequentParts), memory(nodeMemory), notice(noticeFunction), levels(nodeMemory) {
  auto name = [this](NodeRule rule) -> Text<2>& { return names[static_cast<size_t>(rule)]; };
  name(NodeRule::kOpen) = rules::kOpenName;
  for (rules::RuleKind kind : rules::RulesOfLevel(rules::LanguageLevel::kPropositional))
    if (kind <= kLastProverRule) name(NodeRuleOf(kind)) = rules::Definition(kind).name;
  name(NodeRule::kAxiom) = rules::kAxiomName;
  name(NodeRule::kEqualityAxiom) = rules::kEqualityAxiomName;
  name(NodeRule::kExcludedMiddle) = "S7";
  name(NodeRule::kNegatedContradiction) = "S2";
  name(NodeRule::kContradiction) = "S3";
  name(NodeRule::kExchangeFirst) = rules::Definition(rules::RuleKind::Exchange).name;
}

void CreateRootNode(Search& s, Premise goal) {
  SearchNode* n = NewNode(s, 0);
  n->antecedent = goal.antecedent;
  n->succedent = goal.succedent;
  n->state = kOpen;
  s.vars.nodeCount = 1;
  // The excluded middle is not tried on the goal.
  if (AxiomClosure(s, n) || ContradictionClosure(s, n)) MarkProved(s, n);
}

// The caller must have set parent->ruleName to the rule being applied, since the premises copy it.
// An empty p2.succedent means a rule with one premise.
void AddApplication(Search& s, Premise p1, Premise p2, int level, SearchNode* parent) {
  const bool two = p2.succedent != kEmptyFormula;
  // One subsumed premise drops the whole application, because both would have to be proved. A
  // single premise is not tested here.
  if (two && (SubsumedByAncestor(s, p1, parent) || SubsumedByAncestor(s, p2, parent))) return;
  // An earlier application may already have proved the parent.
  if (parent->state > kOpen) return;
  SearchVariables& v = s.vars;
  v.nodeAdded = true;
  SearchNode* n1 = NewNode(s, level);
  n1->antecedent = p1.antecedent;
  n1->succedent = p1.succedent;
  n1->state = two ? kOpenWithSibling : kOpen;
  n1->viaRule = v.exchangeCount > 0 ? NodeRule::kExchangeFirst : parent->ruleName;
  n1->parent = parent;
  // Only the first index is stored and later premises are merely counted, so the premises of one
  // parent must be appended without nodes of another between them.
  if (parent->premiseCount == 0) parent->firstPremise = n1->index;
  ++parent->premiseCount;
  ++v.nodeCount;
  SearchNode* n2 = nullptr;
  if (two) {
    n2 = NewNode(s, level);
    n2->antecedent = p2.antecedent;
    n2->succedent = p2.succedent;
    n2->state = kOpenWithSibling;
    n2->viaRule = parent->ruleName;
    n2->parent = parent;
    n1->sibling = 1;
    n2->sibling = -1;
    ++parent->premiseCount;
    ++v.nodeCount;
  }
  if (Closed(s, n1)) {
    MarkProved(s, n1);
    if (v.goalProved) return;
  }
  // If n1 closed as well, its marking has already moved n2 on by one, so this call completes the
  // pair and climbs to the parent.
  if (n2 && Closed(s, n2)) MarkProved(s, n2);
}

// A premise is subsumed when an ancestor, the node itself included, has the same succedent and at
// least its antecedent formulas; order and repeats do not count. Below A, B ├ C the premise A ├ C
// is dropped: a proof of it would prove the ancestor without the steps between.
bool SubsumedByAncestor(const Search& s, Premise p, const SearchNode* node) {
  const AntecedentParts& a = Antecedent(s.parts, p.antecedent);
  for (const SearchNode* x = node; x; x = x->parent) {
    if (x->succedent != p.succedent) continue;
    if (a.count == 0 || x->antecedent == p.antecedent) return true;
    const AntecedentParts& b = Antecedent(s.parts, x->antecedent);
    // A mask bit missing from the ancestor rules it out cheaply; otherwise the entries are still
    // compared one by one.
    if ((a.entryMask & ~b.entryMask) != 0) continue;
    bool all = true;
    for (int i = 0; i < a.count && all; ++i) {
      bool found = false;
      for (int j = 0; j < b.count && !found; ++j) found = b.entries[j] == a.entries[i];
      all = found;
    }
    if (all) return true;
  }
  return false;
}

bool ExcludedMiddleClosure(Search& s, SearchNode* n) {
  if (!IsExcludedMiddle(s.parts, n->succedent)) return false;
  n->ruleName = NodeRule::kExcludedMiddle;
  return true;
}

bool ContradictionClosure(Search& s, SearchNode* n) {
  const Byte letter = ContradictionOf(s.parts, n->antecedent);
  if (letter == 0) return false;
  s.vars.parameterFormula =
      InternFormula(s.parts, std::string_view(reinterpret_cast<const char*>(&letter), 1));
  // A negated succedent takes the cheaper closure, which ProvedSize counts at 2 extra sequents
  // instead of 3.
  const Byte main = Formula(s.parts, Formula(s.parts, n->succedent).stripped).main;
  n->ruleName = main == cp437::kNot ? NodeRule::kNegatedContradiction : NodeRule::kContradiction;
  return true;
}

// A lone node gets from kOpen to kProved by the 2 added here. One of a pair needs a further 1 from
// its sibling, so whichever is proved first waits and the second completes both. The sibling is
// raised before the climb, because the parent's DiscardAlternatives spares only premises that are
// already kProved.
void MarkProved(Search& s, SearchNode* n) {
  DiscardAlternatives(s, n);
  n->state = static_cast<std::uint8_t>(n->state + 2);
  if (SearchNode* sibling = Sibling(s, n))
    sibling->state = static_cast<std::uint8_t>(sibling->state + 1);
  if (n->state != kProved) return;
  if (n->parent)
    MarkProved(s, n->parent);
  else
    s.vars.goalProved = true;
}

void DiscardAlternatives(Search& s, SearchNode* n) {
  for (std::uint32_t k = 0; k < n->premiseCount; ++k) {
    SearchNode* c = PremiseOf(s, n, k);
    // A discarded node's subtree was discarded with it.
    if (c->state == kProved || c->state == kDiscarded) continue;
    c->state = kDiscarded;
    DiscardSubtree(s, c);
  }
}

// Proved nodes are discarded here too: a half-proved pair can have finished proofs above it, which
// would otherwise outlive the dropped application.
void DiscardSubtree(Search& s, SearchNode* n) {
  for (std::uint32_t k = 0; k < n->premiseCount; ++k) {
    SearchNode* c = PremiseOf(s, n, k);
    if (c->state == kDiscarded) continue;
    c->state = kDiscarded;
    DiscardSubtree(s, c);
  }
}

void ReleaseNodes(Search& s) {
  for (ChunkedList<SearchNode>& level : s.levels.lists) level.Clear();
  s.vars.expandedNode = nullptr;
}

// Goes on after n to the end of its level, then to the start of the next: from index 4 of 5 on
// level 2 to index 0 on level 3. Sizes are read afresh at each step, so nodes appended meanwhile
// are found. An empty level or the end of the last one gives nullptr.
SearchNode* NextOpenNode(Search& s, SearchNode* n) {
  std::uint32_t level = n->level, index = n->index;
  for (;;) {
    if (++index >= s.levels[level].Size()) {
      if (++level >= kLevels) return nullptr;
      index = 0;
      if (s.levels[level].Size() == 0) return nullptr;
    }
    SearchNode* next = &s.levels[level][index];
    if (next->state <= kOpen) return next;
  }
}

namespace {

// The sequents of the proof above a proved node, each derived closure counted at the size of
// the proof it stands for and each moved principal formula as one exchange step.
int ProvedSize(Search& s, const SearchNode* n) {
  int size = 1;
  if (n->viaRule == NodeRule::kExchangeFirst) size += 1;
  if (n->ruleName == NodeRule::kNegatedContradiction) size += 2;
  if (n->ruleName == NodeRule::kContradiction) size += 3;
  if (n->ruleName == NodeRule::kExcludedMiddle) size += 7;
  for (std::uint32_t k = 0; k < n->premiseCount; ++k) {
    const SearchNode* c = PremiseOf(s, n, k);
    if (c->state == kProved) size += ProvedSize(s, c);
  }
  return size;
}

}  // namespace

// Expects a proved goal. Without premises the goal was closed directly and its own ruleName is the
// hint; otherwise the first proved premise tells which rule was applied.
int ProofLength(Search& s) {
  SearchVariables& v = s.vars;
  const SearchNode* goal = GoalNode(s);
  // The proved nodes are exactly one proof: the goal and, above each of them, the premises of
  // the application that proved it.
  v.hintRule = goal->ruleName;
  for (std::uint32_t k = 0; k < goal->premiseCount; ++k) {
    const SearchNode* c = PremiseOf(s, goal, k);
    if (c->state != kProved) continue;
    v.hintRule = c->viaRule;
    // For these two rules the premise's succedent is the formula the user must supply.
    if (c->viaRule == NodeRuleOf(rules::RuleKind::ModusPonens) ||
        c->viaRule == NodeRuleOf(rules::RuleKind::NotRight))
      v.parameterFormula = c->succedent;
    break;
  }
  return ProvedSize(s, goal);
}

}  // namespace reasoning
