/*
 * Answers one request about a sequent by searching backwards for a proof, level by level, from the
 * goal at level 0. CreateRootNode puts in the goal, ExpandNode picks rules for the expanded node,
 * BuildApplication writes their premises as texts, and AddApplication hangs them on the next level
 * and tests at once whether they close. A closed premise goes through MarkProved, which carries
 * success up to the goal and discards the branches no longer needed. The steps talk through shared
 * fields of the search (triedRule, parameter, searchSequent, exchangeCount), so these must be set
 * before the step that reads them. LiteralRequest drives the loop and turns the marked nodes into
 * a length, a hint and a formula.
 */
#include "reasoning/literal_prover.hpp"

#include <array>
#include <deque>

#include "base/cp437.hpp"
#include "formula/text_ops.hpp"
#include "menu/rule_table.hpp"
#include "reasoning/truth_table.hpp"
#include "rules/axioms.hpp"

namespace literal {
namespace {

using base::Byte;
using base::Text;
using reasoning::ProverNotice;
using reasoning::ProverOutcome;
using T80 = Text<80>;
using T255 = Text<255>;

// Levels run from 0 to 20; every access to level + 1 is checked against this bound.
constexpr int kLevels = 21;

struct Node {
  T80 sequent;
  // 0 is open with an unproved sibling, 1 open and needing no other premise, 2 proved but waiting
  // for the sibling, 3 proved together with its sibling if it has one, 4 discarded. Anything above
  // 1 is no longer expanded.
  int state = 0;
  // The closure that ended this node, or the rule last applied to it; "**" until then.
  Text<2> ruleName;
  // The rule by which the parent led here, or "S~" when an exchange of antecedent formulas came
  // first.
  Text<2> viaRule;
  int level = 0;
  Node* parent = nullptr;
  Node* sibling = nullptr;
  Node* next = nullptr;
};

T80 Strip(T80 t) {
  formula::StripOuterParens(t);
  return t;
}
// The main connective and its position of a formula, read without its enclosing parentheses.
Byte Main(const T80& f) {
  return formula::MainConnective(Strip(f));
}
// Does not strip, unlike Main: the position counts in the text as passed, so callers strip first
// and cut that same stripped text.
int MainPos(const T80& f) {
  return formula::MainConnectivePos(f);
}
T80 Ante(const T80& s) {
  return formula::Antecedent(s);
}
T80 Succ(const T80& s) {
  return formula::Succedent(s);
}
// The antecedent formulas (commas inside "[ ]" do not split).
std::vector<T80> Entries(const T80& ante) {
  std::vector<T80> out;
  if (ante.Empty()) return out;
  int start = 1, depth = 0;
  // Runs one place past the end, where a made-up comma closes the last entry: "A&B,C" yields "A&B"
  // at i = 4 and "C" at i = 6.
  for (int i = 1; i <= ante.Length() + 1; ++i) {
    Byte c = i <= ante.Length() ? ante[i] : ',';
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c == ',' && depth == 0) {
      out.push_back(ante.Copy(start, i - start));
      start = i + 1;
    }
  }
  return out;
}
T255 Join(const std::vector<T80>& entries) {
  T255 t;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) t += ',';
    t += entries[i];
  }
  return t;
}
// The value of a formula under an assignment of its letters (bit i for letter "@" + i).
bool Value(T255 f, std::uint32_t assignment) {
  formula::StripOuterParens(f);
  const int p = formula::MainConnectivePos(f);
  const Byte c = f[p];
  if (c == cp437::kNot) return !Value(f.From(p + 1), assignment);
  if (c == cp437::kAnd) return Value(f.Left(p - 1), assignment) && Value(f.From(p + 1), assignment);
  if (c == cp437::kOr) return Value(f.Left(p - 1), assignment) || Value(f.From(p + 1), assignment);
  if (c == cp437::kImplies)
    return !Value(f.Left(p - 1), assignment) || Value(f.From(p + 1), assignment);
  // A lone letter reaches this line. "@" is bit 0, "A" bit 1, "B" bit 2, so assignment 2 makes A
  // true and B false, and A»B false.
  return (assignment >> (c - '@')) & 1;
}
// Validity of a sequent text; one longer than 80 characters by every assignment of its letters.
bool Valid(const T255& s) {
  // Modus ponens can ask about a text longer than 80, since it sets part of an antecedent formula
  // beside the whole antecedent.
  if (s.Length() <= 80) return reasoning::SequentIsValid(T80(s));
  const int t = s.Pos(cp437::kTurnstile);
  std::vector<T255> entries;
  for (int start = 1, i = 1; i <= t; ++i)
    if (s[i] == ',' || i == t) {
      entries.push_back(s.Copy(start, i - start));
      start = i + 1;
    }
  // With the turnstile in first place the loop has stored one empty entry, which Value could not
  // read.
  if (t == 1) entries.clear();
  std::vector<int> letters;
  for (int c = '@'; c <= 'Z'; ++c)
    if (s.Contains(static_cast<Byte>(c))) letters.push_back(c - '@');
  // k counts through the subsets of the letters that occur; the inner loop spreads its bits to the
  // letters' own places, so the cost doubles with each letter.
  for (std::uint32_t k = 0; k < (1u << letters.size()); ++k) {
    std::uint32_t assignment = 0;
    for (size_t i = 0; i < letters.size(); ++i)
      if ((k >> i) & 1) assignment |= 1u << letters[i];
    bool all = true;
    for (const T255& e : entries) all = all && Value(e, assignment);
    if (all && !Value(s.From(t + 1), assignment)) return false;
  }
  return true;
}
// Adds no parentheses: a compound formula must be wrapped first, or the sign would bind to its
// first part only.
T80 Not(const T80& f) {
  return T80(T255::Of(cp437::kNot) + f);
}
T80 Paren(const T80& f) {
  return T80("(" + f + ")");
}

struct Search {
  // A deque, because growing it at the end leaves the nodes where they are, and parent, sibling
  // and next point into it.
  std::deque<Node> nodes;
  std::array<Node*, kLevels> heads{}, tails{};
  Node* expanded = nullptr;
  // A working copy of the expanded node's sequent; an exchange reorders it here while the node
  // keeps its own order.
  T80 searchSequent;
  int triedRule = 0;
  // The formula that rules 7 and 8 bring in. ContradictionClosure also writes the clashing letter
  // here, so BuildApplication copies it before it adds nodes.
  T80 parameter;
  Text<2> hintRule;
  std::int64_t nodeCount = 0;
  // How many formulas stood to the right of the one chosen for rule 2 or 5; above 0 means an
  // exchange was needed.
  int exchangeCount = 0;
  bool goalProved = false;
  bool nodeAdded = false;
  std::vector<T80> triedNegation;
  std::vector<ProverNotice> notices;

  static const rules::RuleDefinition& Rule(int rule) {
    return rules::Definition(static_cast<rules::RuleKind>(rule));
  }
  Text<2> RuleName(int rule) const { return Rule(rule).name; }
  // The connective a rule takes apart.
  Byte PatternConnective(int rule) const { return Rule(rule).connective; }

  Node* Append(int level) {
    nodes.emplace_back();
    Node* n = &nodes.back();
    n->level = level;
    if (tails[level])
      tails[level]->next = n;
    else
      heads[level] = n;
    tails[level] = n;
    return n;
  }

  // The search -------------------------------------------------------------------------------

  void CreateRootNode(const T80& sequent) {
    Node* n = Append(0);
    n->sequent = sequent;
    n->state = 1;
    n->ruleName = "**";
    nodeCount = 1;
    // The goal is not tested for excluded middle, as later nodes are in Closed; such a goal is
    // expanded like others.
    if (rules::RecogniseAxiom(sequent, formula::Arities{}, n->ruleName) || ContradictionClosure(n))
      MarkProved(n);
  }

  void AddApplication(const T80& p1, const T80& p2, int level, Node* parent) {
    // Only applications with two premises are dropped for going in circles, and one circular
    // premise is enough, since both would have to be proved.
    if (!p2.Empty() && (SubsumedByAncestor(p1, parent) || SubsumedByAncestor(p2, parent))) return;
    // An earlier application of the same expansion may have proved the parent already; marking it
    // a second time would spoil its state.
    if (parent->state > 1) return;
    nodeAdded = true;
    Node* n1 = Append(level);
    n1->sequent = p1;
    n1->state = p2.Empty() ? 1 : 0;
    n1->ruleName = "**";
    // Only the first premise carries the exchange mark, so ProofLength counts the exchange once
    // for a pair.
    n1->viaRule = exchangeCount > 0 ? Text<2>("S~") : parent->ruleName;
    n1->parent = parent;
    ++nodeCount;
    Node* n2 = nullptr;
    if (!p2.Empty()) {
      n2 = Append(level);
      n2->sequent = p2;
      n2->ruleName = "**";
      n2->viaRule = parent->ruleName;
      n2->parent = parent;
      n1->sibling = n2;
      n2->sibling = n1;
      ++nodeCount;
    }
    if (Closed(n1)) {
      MarkProved(n1);
      if (goalProved) return;
    }
    if (n2 && Closed(n2)) MarkProved(n2);
  }

  bool Closed(Node* n) {
    return rules::RecogniseAxiom(n->sequent, formula::Arities{}, n->ruleName) ||
           ExcludedMiddleClosure(n) || ContradictionClosure(n);
  }

  // True if the node or one of its ancestors has the same succedent and contains every antecedent
  // formula of s: proving s would then be no easier than what is already being attempted.
  bool SubsumedByAncestor(const T80& s, Node* node) {
    for (Node* x = node; x; x = x->parent) {
      if (!(Succ(x->sequent) == Succ(s))) continue;
      const T80 a = Ante(s);
      if (a.Empty()) return true;
      // The commas at both ends make the search match whole formulas: ",A," is not found in
      // ",A&B,C,".
      const T255 within = "," + Ante(x->sequent) + ",";
      bool all = true;
      int start = 1;
      for (int i = 1; i <= a.Length() + 1 && all; ++i) {
        if (i <= a.Length() && a[i] != ',') continue;
        all = within.Pos("," + a.Copy(start, i - start) + ",") != 0;
        start = i + 1;
      }
      if (all) return true;
    }
    return false;
  }

  bool ExcludedMiddleClosure(Node* n) {
    const T80 d = Strip(Succ(n->sequent));
    if (formula::MainConnective(d) != cp437::kOr) return false;
    const int b = MainPos(d);
    // The negation must take the whole right disjunct: A&Bv¬A&B is (A&B)v(¬A&B).
    if (d[b + 1] != cp437::kNot || MainPos(d.From(b + 1)) != 1) return false;
    // Only the negated side loses its parentheses before the comparison: A&Bv¬(A&B) closes.
    if (!(d.Left(b - 1) == Strip(d.From(b + 2)))) return false;
    n->ruleName = "S7";
    return true;
  }

  // Closes on a letter and its negation in the antecedent, in either order. "A,¬A├B" gives S3 and
  // parameter A; with a negated succedent it is S2. Compound formulas are passed over.
  bool ContradictionClosure(Node* n) {
    const Text<2> name = Main(Succ(n->sequent)) == cp437::kNot ? "S2" : "S3";
    const std::vector<T80> e = Entries(Ante(n->sequent));
    for (size_t i = 0; i + 1 < e.size(); ++i) {
      T80 partner;
      if (e[i].Length() == 1)
        partner = Not(e[i]);
      else if (e[i].Length() == 2 && e[i][1] == cp437::kNot)
        partner = e[i].From(2);
      else
        continue;
      for (size_t j = i + 1; j < e.size(); ++j) {
        if (!(e[j] == partner)) continue;
        parameter = T80::Of(e[i].Length() == 1 ? e[i][1] : e[i][2]);
        n->ruleName = name;
        return true;
      }
    }
    return false;
  }

  // A single premise goes from 1 to 3 at once. Of a pair, the first proved goes from 0 to 2 and
  // lifts its sibling to 1; when that one is proved it reaches 3 and lifts the first to 3 too.
  // Only then does the parent count as proved.
  void MarkProved(Node* n) {
    DiscardAlternatives(n);
    n->state += 2;
    // Must come before the parent is marked, because the parent discards every child whose state
    // is not 3.
    if (n->sibling) n->sibling->state += 1;
    if (n->state == 3) {
      if (n->parent)
        MarkProved(n->parent);
      else
        goalProved = true;
    }
  }
  void DiscardAlternatives(Node* n) {
    if (n->level + 1 >= kLevels) return;
    for (Node* x = heads[n->level + 1]; x; x = x->next)
      if (x->parent == n && x->state != 3) {
        x->state = 4;
        DiscardSubtree(x);
      }
  }
  // Proved nodes below a discarded one are discarded as well, so that ProofLength counts just the
  // nodes of the proof found.
  void DiscardSubtree(Node* n) {
    if (n->level + 1 >= kLevels) return;
    for (Node* x = heads[n->level + 1]; x; x = x->next)
      if (x->parent == n) {
        x->state = 4;
        DiscardSubtree(x);
      }
  }

  // Moves on at least one node, along the level and then to the head of the next. Null means that
  // no open node is left.
  Node* NextOpenNode(Node* n) {
    do {
      if (n->next)
        n = n->next;
      else
        n = n->level + 1 < kLevels ? heads[n->level + 1] : nullptr;
    } while (n && n->state > 1);
    return n;
  }

  // Counts the nodes in state 3 plus the extra lines their closures stand for. A goal with one
  // premise reached by an exchange and closed by S2 gives 1 + 1 + 1 + 2 = 5. Sets hintRule, and
  // for some rules parameter, on the way.
  int ProofLength() {
    int length = 0;
    for (int level = 0; level < kLevels && heads[level]; ++level)
      for (Node* n = heads[level]; n; n = n->next) {
        if (n->state != 3) continue;
        ++length;
        // A goal closed by itself is hinted by its own closure; otherwise the first proved node of
        // level 1 replaces this with the rule that led to it.
        if (length == 1) hintRule = n->ruleName;
        if (length == 2) {
          hintRule = n->viaRule;
          if (hintRule == RuleName(7) || hintRule == RuleName(8)) parameter = Succ(n->sequent);
        }
        if (n->viaRule == "S~") ++length;
        if (n->ruleName == "S2") length += 2;
        if (n->ruleName == "S3") length += 3;
        if (n->ruleName == "S7") length += 7;
      }
    return length;
  }

  // Node expansion ----------------------------------------------------------------------------

  void ExpandNode() {
    // An exchange counted at an earlier node never carries over to this one.
    exchangeCount = 0;
    triedNegation.clear();
    nodeAdded = false;
    // The first of these rules to add a node ends the expansion, so their order decides which
    // proof is found.
    for (int rule : {2, 6, 3, 4, 5, 1}) {
      triedRule = rule;
      if (RuleWorthTrying()) {
        BuildApplication();
        // Rules 3 and 4 prove one disjunct each. If both disjuncts can be proved, both become
        // alternatives under the same node.
        if (rule == 3) {
          triedRule = 4;
          if (RuleWorthTrying()) BuildApplication();
        }
      }
      if (nodeAdded) return;
    }
    // Set before the call, because DoubleNegationCandidate builds with whatever rule stands here.
    triedRule = 8;
    NegationFamily();
    triedRule = 7;
    // Runs even when the negation family added nodes, so both ways of going on stay open.
    Walk(kModusPonens, Strip(Succ(searchSequent)), Ante(searchSequent));
  }

  bool RuleWorthTrying() {
    const int r = triedRule;
    const T80 ante = Ante(searchSequent);
    const T80 succ = Succ(searchSequent);
    if ((r == 2 || r == 5) && ante.Empty()) return false;
    if (r == 9) return Main(succ) != cp437::kNot;
    if ((r == 1 || r == 3 || r == 4 || r == 6) && Main(succ) != PatternConnective(r)) return false;
    if (r == 2 || r == 5) {
      const Byte c = PatternConnective(r);
      std::vector<T80> e = Entries(ante);
      // Starts at -1 so that the last formula, the first one looked at, counts as no exchange.
      exchangeCount = -1;
      int chosen = -1;
      for (int i = static_cast<int>(e.size()) - 1; i >= 0; --i) {
        ++exchangeCount;
        if (Main(e[i]) == c && AbstractionBreaksValidity(e[i], searchSequent)) {
          chosen = i;
          break;
        }
      }
      if (chosen < 0) {
        exchangeCount = 0;
        return false;
      }
      if (chosen != static_cast<int>(e.size()) - 1) {
        // The chosen formula moves to the end, where BuildApplication looks for it: "A&B,C"
        // becomes "C,A&B" with exchangeCount 1. The text keeps its length.
        T80 moved = e[chosen];
        e.erase(e.begin() + chosen);
        e.push_back(moved);
        searchSequent = T80(Join(e) + cp437::kTurnstile + succ);
      }
      return true;
    }
    if (r == 3 || r == 4) {
      const T80 s = Strip(succ);
      const int p = MainPos(s);
      // A disjunct that does not follow from the antecedent alone would be a dead end.
      if (!Valid(ante + cp437::kTurnstile + (r == 3 ? s.Left(p - 1) : s.From(p + 1)))) return false;
    }
    return AbstractionBreaksValidity(succ, searchSequent);
  }

  // Tells whether taking f apart matters: each whole occurrence is replaced by the letter "@".
  // A&B├A&B turns into @├@, still valid, so splitting is pointless; A&B├B&A turns into @├B&A,
  // which is not valid, so the rule is worth trying.
  static bool AbstractionBreaksValidity(const T80& f, T80 s) {
    int p = s.Pos(f);
    while (p != 0) {
      if (IsWholeSubformulaAt(f, s, p)) {
        s.Delete(p, f.Length());
        s.Insert('@', p);
      }
      p = s.Pos(f, p + 1);
    }
    return !reasoning::SequentIsValid(s);
  }

  // Guards against matches that cut across the grouping. In A&B&C the text A&B is a whole part,
  // since a chain groups from the left, but B&C is not; in A&BvC the weaker connective bounds A&B.
  static bool IsWholeSubformulaAt(const T80& f, const T80& s, int p) {
    const Byte m = Main(f);
    if (m == cp437::kNot) return true;
    auto boundary = [m](Byte c) {
      if (c == '(' || c == ')' || c == '[' || c == ']' || c == ',' || c == cp437::kTurnstile)
        return true;
      if (m == cp437::kAnd) return c == cp437::kOr || c == cp437::kImplies;
      if (m == cp437::kOr) return c == cp437::kImplies;
      return false;
    };
    if (p > 1 && !boundary(s[p - 1])) return false;
    const int end = p + f.Length() - 1;
    if (end == s.Length()) return true;
    return boundary(s[end + 1]) || s[end + 1] == m;
  }

  void BuildApplication() {
    const int r = triedRule;
    if (r == 8) {
      // Several walks can come upon the same formula; each is tried once per expanded node.
      for (const T80& t : triedNegation)
        if (t == parameter) return;
      triedNegation.push_back(parameter);
    }
    T80 a = parameter, b = parameter, c = parameter;
    const T80 ante = Ante(searchSequent);
    T80 gamma = ante;
    // For these two rules the last antecedent formula is the one taken apart, so gamma is what
    // stands before it, empty if it is alone.
    if (r == 2 || r == 5) {
      gamma = T80();
      for (int i = ante.Length(); i >= 1; --i)
        if (ante[i] == ',' && !formula::InsideBrackets(ante, i)) {
          gamma = ante.Left(i - 1);
          break;
        }
    }
    const T80 sep = gamma.Empty() ? "" : ",";
    const T80 s = Strip(Succ(searchSequent));
    if (r == 1 || r == 3 || r == 4 || r == 6) {
      const int p = MainPos(s);
      a = s.Left(p - 1);
      b = s.From(p + 1);
    } else if (r == 2 || r == 5) {
      const T80 last = Strip(formula::LastAntecedentFormula(searchSequent));
      const int p = MainPos(last);
      a = last.Left(p - 1);
      b = last.From(p + 1);
    } else if (r == 7) {
      b = s;
    } else if (r == 8) {
      a = s.From(2);
    } else if (r == 9) {
      a = s;
    }
    c = s;
    a = Strip(a);
    b = Strip(b);
    c = Strip(c);
    const Byte t = cp437::kTurnstile;
    // Built in the wide type so that the length can be measured before the premises are narrowed
    // to 80.
    T255 p1, p2;
    switch (r) {
      case 1:
        p1 = gamma + t + a;
        p2 = gamma + t + b;
        break;
      case 2:
        p1 = gamma + sep + a + "," + b + t + c;
        break;
      case 3:
        p1 = gamma + t + a;
        break;
      case 4:
        p1 = gamma + t + b;
        break;
      case 5:
        p1 = gamma + sep + a + t + c;
        p2 = gamma + sep + b + t + c;
        break;
      case 6:
        p1 = gamma + sep + a + t + b;
        break;
      case 7: {
        // Only an implication needs parentheses here, as the other connectives bind tighter: A»B
        // before C gives (A»B)»C.
        const T80 a2 = Main(a) == cp437::kImplies ? Paren(a) : a;
        const T80 b2 = Main(b) == cp437::kImplies ? Paren(b) : b;
        p1 = gamma + t + a;
        p2 = gamma + t + a2 + cp437::kImplies + b2;
        break;
      }
      case 8: {
        const Byte m = Main(b);
        const T80 b2 = m == cp437::kAnd || m == cp437::kOr || m == cp437::kImplies ? Paren(b) : b;
        p1 = gamma + sep + a + t + b;
        // Rule 8 assumes the goal without its negation, a, and derives both b and its negation
        // from it.
        p2 = gamma + sep + a + t + Not(b2);
        break;
      }
      case 9: {
        const Byte m = Main(a);
        const T80 a2 = m == cp437::kAnd || m == cp437::kOr || m == cp437::kImplies ? Paren(a) : a;
        p1 = gamma + t + Not(Not(a2));
        break;
      }
    }
    // The application is dropped with a notice and no node is added.
    if (p1.Length() > 80 || p2.Length() > 80) {
      notices.push_back(ProverNotice::PremiseTooLong);
      return;
    }
    // Must precede AddApplication, which copies this name into the premises as their viaRule.
    expanded->ruleName = RuleName(r);
    AddApplication(T80(p1), T80(p2), expanded->level + 1, expanded);
  }

  // Looks for a formula to contradict when the goal is a negation, from the most promising source
  // to the least; each stage depends on what the earlier ones added.
  void NegationFamily() {
    const T80 d = Strip(Succ(searchSequent));
    DoubleNegationCandidate(d);
    if (!nodeAdded) {
      T80 l = Ante(searchSequent);
      // The assumption of rule 8 is searched for candidates too. With an empty antecedent the list
      // starts with a comma, and Walk skips the empty piece.
      if (d[1] == cp437::kNot) l = T80(l + "," + d.From(2));
      // For A»B├¬A the guarded walk finds A»B, whose left side is the assumption A, and tries B:
      // the premises are A»B,A├B and A»B,A├¬B.
      Walk(kGuarded, d, l);
      if (!nodeAdded) Walk(kImplication, d, l);
      Walk(kNegation, d, l);
    }
    if (!nodeAdded) NegationFallback();
  }

  // A goal that is no negation is turned into its double negation by rule 9, which gives rule 8
  // something to work on at the next level.
  void NegationFallback() {
    triedRule = 9;
    if (RuleWorthTrying()) {
      BuildApplication();
      return;
    }
    for (Byte p = 'A'; p <= 'Z'; ++p) {
      if (!searchSequent.Contains(p)) continue;
      triedRule = 8;
      // The first premise, with Av¬A as succedent, closes at once, so the work left is to derive
      // the negation of Av¬A.
      parameter = T80(T255::Of(p) + cp437::kOr + cp437::kNot + p);
      BuildApplication();
    }
  }

  // For ¬¬(A&B) the candidate is A&B, whose negation is just what rule 8 assumes. A doubly negated
  // letter is left to the later stages.
  void DoubleNegationCandidate(const T80& d) {
    if (formula::MainConnective(d) == cp437::kNot && d[2] == cp437::kNot &&
        (d[3] == '(' || d[3] == cp437::kNot)) {
      parameter = Strip(d.From(3));
      BuildApplication();
    }
  }

  enum WalkKind { kGuarded, kImplication, kNegation, kModusPonens };

  // Drops one leading negation: rule 8 derives the formula and its negation anyway, so B serves
  // for ¬B as well.
  static T80 Trim(const T80& f) {
    T80 t = Strip(f);
    if (formula::MainConnective(t) == cp437::kNot) t = Strip(t.From(2));
    return t;
  }

  // Visits the listed formulas from left to right, each before its parts, and builds an
  // application at every match of the given kind. Every call first clears parameter, so its value
  // does not outlast the walk.
  void Walk(WalkKind kind, const T80& d, T80 t) {
    t = Strip(t);
    parameter = T80();
    if (t.Length() < 2) return;
    const int k = t.Pos(',');
    if (k != 0) {
      Walk(kind, d, t.Left(k - 1));
      Walk(kind, d, t.From(k + 1));
      return;
    }
    const int b = MainPos(t);
    const Byte c = t[b];
    const T80 left = t.Left(b - 1), right = t.From(b + 1);
    const bool negatedGoal = formula::MainConnective(d) == cp437::kNot;
    const T80 a = Strip(d.From(2));
    switch (kind) {
      case kGuarded:
        if (negatedGoal && c == cp437::kImplies &&
            (Main(left) == cp437::kNot || Strip(left) == a)) {
          parameter = Trim(right);
          BuildApplication();
        }
        break;
      case kImplication:
        if (negatedGoal && c == cp437::kImplies) {
          parameter = Trim(right);
          BuildApplication();
        }
        break;
      case kNegation:
        if (negatedGoal && c == cp437::kNot) {
          parameter = Trim(right);
          BuildApplication();
        }
        break;
      case kModusPonens:
        // Parts are visited too, so for goal C the formula A»(B»C) offers B»C, and B becomes the
        // formula to prove.
        if (c == cp437::kImplies && Strip(right) == d) {
          const T80 x = Strip(left);
          // The left side must itself follow from the antecedent, or the first premise could not
          // be proved.
          if (Valid(Ante(searchSequent) + cp437::kTurnstile + x)) {
            parameter = x;
            BuildApplication();
          } else {
            notices.push_back(ProverNotice::ModusPonensPremiseInvalid);
            parameter = T80();
          }
        }
        break;
    }
    // Of an implication or a negation only the right side is searched; a conjunction or
    // disjunction is searched on both sides.
    if (c != cp437::kImplies && c != cp437::kNot) Walk(kind, d, left);
    Walk(kind, d, right);
  }
};

}  // namespace

namespace {

// The request mode as the search numbers it: 1 the hint, 2 the length, 3 the longer proof, and
// the kind of the rule whose formula is asked (7 for "»-", 8 for "├¬", 14 for another).
int ModeNumber(reasoning::ProverMode mode) {
  // Only 2, 7 and 8 change the course of the request; the other numbers all begin with a full
  // expansion of the goal.
  switch (mode) {
    case reasoning::ProverMode::kHint:
      return 1;
    case reasoning::ProverMode::kLength:
      return 2;
    case reasoning::ProverMode::kLongerProof:
      return 3;
    case reasoning::ProverMode::kModusPonensFormula:
      return 7;
    case reasoning::ProverMode::kNegationFormula:
      return 8;
    case reasoning::ProverMode::kOtherFormula:
    case reasoning::ProverMode::kForAllTerm:
    case reasoning::ProverMode::kExistsTerm:
    case reasoning::ProverMode::kEqualityFormula:
      break;
  }
  return 14;
}

}  // namespace

LiteralResult LiteralRequest(const base::Text<80>& sequent, reasoning::ProverMode proverMode,
                             std::int64_t nodeBudget) {
  const int mode = ModeNumber(proverMode);
  LiteralResult result;
  reasoning::ProverAnswer& answer = result.answer;
  answer.hintRule = "**";
  if (!reasoning::IsProverSequent(sequent)) {
    answer.outcome = ProverOutcome::NotPropositional;
    return result;
  }
  Search s;
  // Needed by modes 7 and 8, whose first walks build applications before anything else sets the
  // rule.
  s.triedRule = mode;
  s.CreateRootNode(sequent);
  Node* goal = s.heads[0];
  auto finish = [&](ProverOutcome outcome) {
    answer.outcome = outcome;
    answer.nodeCount = s.nodeCount;
    result.notices = s.notices;
    if (outcome == ProverOutcome::ProofFound) {
      // ProofLength has to run before the next two lines, since it fills hintRule and may replace
      // parameter.
      answer.length = s.ProofLength();
      answer.hintRule = s.hintRule;
      answer.parameterFormula = s.parameter;
    }
    return result;
  };
  if (s.goalProved) return finish(ProverOutcome::ProofFound);
  s.expanded = goal;
  s.searchSequent = goal->sequent;
  // Asking for the length skips the early answer and leaves the goal to the main loop.
  if (mode != 2) {
    if (mode == 7)
      s.Walk(Search::kModusPonens, Strip(Succ(s.searchSequent)), Ante(s.searchSequent));
    else if (mode == 8)
      s.NegationFamily();
    else
      s.ExpandNode();
    // The goal plus one application of two premises makes 3 nodes, so below 4 there was hardly a
    // choice and the rule is the answer. This comes before the test for a proof: a goal already
    // proved by its one premise is still answered early.
    if (s.nodeCount < 4) {
      // The rule of the one application added (none: "**").
      Node* first = s.heads[1];
      answer.hintRule = first ? first->viaRule : Text<2>("**");
      // Walk has cleared parameter by now, so the formula is read back from the first premise,
      // whose succedent it is.
      if ((s.triedRule == 7 || s.triedRule == 8) && first) s.parameter = Succ(first->sequent);
      answer.parameterFormula = s.parameter;
      return finish(ProverOutcome::AnsweredEarly);
    }
    if (s.goalProved) return finish(ProverOutcome::ProofFound);
    // The goal has been expanded above and must not be expanded again in the loop.
    s.expanded = s.NextOpenNode(s.expanded);
  }
  for (;;) {
    if (!s.expanded) return finish(ProverOutcome::NoProof);
    // Its premises would need a level past the last one.
    if (s.expanded->level == kLevels - 1) return finish(ProverOutcome::GaveUp);
    s.searchSequent = s.expanded->sequent;
    s.ExpandNode();
    if (s.goalProved) return finish(ProverOutcome::ProofFound);
    // Checked after the test for a proof, so a proof from the last expansion still counts; that
    // expansion may carry the count past the budget.
    if (s.nodeCount >= nodeBudget) return finish(ProverOutcome::GaveUp);
    s.expanded = s.NextOpenNode(s.expanded);
  }
}

}  // namespace literal
