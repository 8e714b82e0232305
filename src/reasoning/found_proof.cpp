// Building proofs with the rule definitions, and the proof of the level-by-level search.
#include "reasoning/found_proof.hpp"

#include "base/cp437.hpp"
#include "reasoning/numbered_sequents.hpp"
#include "reasoning/search.hpp"
#include "rules/axioms.hpp"
#include "rules/patterns.hpp"

namespace reasoning {
namespace {

using K = rules::RuleKind;

constexpr int kLineLength = 80;

// The steps from the root on, each before its premises.
void AppendInPreOrder(const FoundProof& from, int step, FoundProof& to) {
  const int at = to.Length();
  to.steps.push_back(from.steps[static_cast<size_t>(step)]);
  for (int k = 0; k < from.steps[static_cast<size_t>(step)].premiseCount; ++k) {
    const int child = to.Length();
    AppendInPreOrder(from, from.steps[static_cast<size_t>(step)].premise[k], to);
    to.steps[static_cast<size_t>(at)].premise[k] = child;
  }
}

template <K kRule>
bool Instantiate(SequentParts& parts, Premise conclusion, FormulaId parameter,
                 Premise (&premises)[2]) {
  constexpr const rules::RuleDefinition& rule = rules::Definition(kRule);
  NumberedSequents numbered{parts};
  rules::Bindings<NumberedSequents> b;
  rules::BindConclusion(numbered, rule, conclusion.antecedent, conclusion.succedent, b);
  if constexpr (rule.parameter == rules::Parameter::kFormulaA) b.a = parameter;
  if constexpr (rule.parameter == rules::Parameter::kFormulaB) b.b = parameter;
  LengthOnly lengthOnly;
  int lengths[2] = {0, 0};
  rules::InstantiatePremisesOf<kRule>(lengthOnly, LengthsOf(parts, b), lengths);
  if (lengths[0] > kLineLength || lengths[1] > kLineLength) return false;
  rules::InstantiatePremisesOf<kRule>(numbered, b, premises);
  return true;
}

// The premises of a rule the prover applies, or false when one would pass a line.
bool PremisesOf(SequentParts& parts, K kind, Premise conclusion, FormulaId parameter,
                Premise (&premises)[2]) {
  switch (kind) {
    case K::AndRight:
      return Instantiate<K::AndRight>(parts, conclusion, parameter, premises);
    case K::AndLeft:
      return Instantiate<K::AndLeft>(parts, conclusion, parameter, premises);
    case K::OrRightFirst:
      return Instantiate<K::OrRightFirst>(parts, conclusion, parameter, premises);
    case K::OrRightSecond:
      return Instantiate<K::OrRightSecond>(parts, conclusion, parameter, premises);
    case K::OrLeft:
      return Instantiate<K::OrLeft>(parts, conclusion, parameter, premises);
    case K::ImpliesRight:
      return Instantiate<K::ImpliesRight>(parts, conclusion, parameter, premises);
    case K::ModusPonens:
      return Instantiate<K::ModusPonens>(parts, conclusion, parameter, premises);
    case K::NotRight:
      return Instantiate<K::NotRight>(parts, conclusion, parameter, premises);
    case K::DoubleNegation:
      return Instantiate<K::DoubleNegation>(parts, conclusion, parameter, premises);
    case K::Weakening:
      return Instantiate<K::Weakening>(parts, conclusion, parameter, premises);
    default:
      return false;
  }
}

}  // namespace

ProofBuilder::ProofBuilder(SequentParts& p, const formula::Arities& a, int mostSteps)
    : parts(p), arities(a), mostSteps_(mostSteps) {}

int ProofBuilder::NewStep(Premise sequent, const Text<2>& name, K kind) {
  if (Antecedent(parts, sequent.antecedent).textLength + 1 +
              Formula(parts, sequent.succedent).length >
          kLineLength ||
      proof_.Length() >= mostSteps_)
    failed_ = true;
  FoundStep s;
  s.sequent = SequentText(parts, sequent.antecedent, sequent.succedent);
  s.ruleName = name;
  s.kind = kind;
  proof_.steps.push_back(s);
  return proof_.Length() - 1;
}

int ProofBuilder::Apply(K kind, Premise conclusion, FormulaId parameter, Premise (&premises)[2]) {
  const int step = NewStep(conclusion, rules::Definition(kind).name, kind);
  premises[0] = premises[1] = Premise{};
  if (!PremisesOf(parts, kind, conclusion, parameter, premises)) {
    failed_ = true;
    premises[0] = premises[1] = conclusion;
  }
  if (parameter != kEmptyFormula)
    proof_.steps[static_cast<size_t>(step)].parameter = Text<80>(TextOf(parts, parameter));
  return step;
}

int ProofBuilder::Exchange(Premise conclusion, int place, Premise& premise) {
  const int step = NewStep(conclusion, rules::Definition(K::Exchange).name, K::Exchange);
  // The formula at the place moves to the end and the succedent loses its parentheses, as the
  // exchange rule's premise reads.
  premise = {MoveToEnd(parts, conclusion.antecedent, place),
             Formula(parts, conclusion.succedent).stripped};
  return step;
}

int ProofBuilder::Leaf(Premise sequent) {
  const Text<2> name = AxiomNameOf(parts, sequent.antecedent, sequent.succedent, arities);
  if (name.Empty()) failed_ = true;
  return NewStep(sequent, name.Empty() ? rules::kOpenName : name, K::None);
}

void ProofBuilder::Hang(int step, std::initializer_list<int> premises) {
  FoundStep& s = proof_.steps[static_cast<size_t>(step)];
  s.premiseCount = 0;
  for (int p : premises) s.premise[s.premiseCount++] = p;
}

FoundProof ProofBuilder::Finish(int root) const {
  FoundProof ordered;
  if (failed_) return ordered;
  ordered.steps.reserve(proof_.steps.size());
  AppendInPreOrder(proof_, root, ordered);
  return ordered;
}

namespace {

// "S2" and "S3": the succedent from the letter p and its negation in the antecedent, by ├¬
// with p (after ¬- when the succedent is no negation).
int WriteContradiction(ProofBuilder& b, Premise at, FormulaId p) {
  Premise q[2];
  if (Formula(b.parts, Formula(b.parts, at.succedent).stripped).main == cp437::kNot) {
    const int step = b.Apply(K::NotRight, at, p, q);
    const int p1 = b.Leaf(q[0]);
    b.Hang(step, {p1, b.Leaf(q[1])});
    return step;
  }
  const int outer = b.Apply(K::DoubleNegation, at, kEmptyFormula, q);
  Premise r[2];
  const int inner = b.Apply(K::NotRight, q[0], p, r);
  const int p1 = b.Leaf(r[0]);
  b.Hang(inner, {p1, b.Leaf(r[1])});
  b.Hang(outer, {inner});
  return outer;
}

// "S7": X v ¬X by ¬-, then ├¬ with the disjunction itself; its first premise keeps ¬X by ├v,
// proved by ├¬ with the disjunction, whose first premise keeps X by ├v.
int WriteExcludedMiddle(ProofBuilder& b, Premise at) {
  const FormulaId d = Formula(b.parts, at.succedent).stripped;
  Premise p[2], q[2], r[2], t[2], u[2];
  const int outer = b.Apply(K::DoubleNegation, at, kEmptyFormula, p);
  const int inner = b.Apply(K::NotRight, p[0], d, q);
  const int keepNegation = b.Apply(K::OrRightSecond, q[0], kEmptyFormula, r);
  const int negation = b.Apply(K::NotRight, r[0], d, t);
  const int keepFormula = b.Apply(K::OrRightFirst, t[0], kEmptyFormula, u);
  b.Hang(keepFormula, {b.Leaf(u[0])});
  const int t2 = b.Leaf(t[1]);
  b.Hang(negation, {keepFormula, t2});
  b.Hang(keepNegation, {negation});
  const int q2 = b.Leaf(q[1]);
  b.Hang(inner, {keepNegation, q2});
  b.Hang(outer, {inner});
  return outer;
}

int WriteNode(ProofBuilder& b, const Search& s, const SearchNode* n) {
  const Premise at{n->antecedent, n->succedent};
  switch (n->ruleName) {
    case NodeRule::kAxiom:
    case NodeRule::kEqualityAxiom:
      return b.Leaf(at);
    case NodeRule::kExcludedMiddle:
      return WriteExcludedMiddle(b, at);
    case NodeRule::kNegatedContradiction:
    case NodeRule::kContradiction: {
      const Byte letter = ContradictionOf(b.parts, n->antecedent);
      return WriteContradiction(
          b, at, InternFormula(b.parts, {reinterpret_cast<const char*>(&letter), 1}));
    }
    default:
      break;
  }
  // A rule: the premises of the application that proved the node are its proved premises.
  const SearchNode* proved[2] = {nullptr, nullptr};
  int count = 0;
  for (std::uint32_t k = 0; k < n->premiseCount && count < 2; ++k) {
    const SearchNode* c = PremiseOf(s, n, k);
    if (c->state == kProved) proved[count++] = c;
  }
  // A node's rule name is the last application built for it; the application that proved it
  // is named by its premises, and after an exchange, by the second premise or, for the one
  // left rule with one premise, &├.
  K kind = count > 0 ? KindOf(proved[0]->viaRule) : K::None;
  if (count > 0 && proved[0]->viaRule == NodeRule::kExchangeFirst)
    kind = count == 2 ? KindOf(proved[1]->viaRule) : K::AndLeft;
  if (count == 0 || kind == K::None) {
    b.Fail();
    return b.Leaf(at);
  }
  const FormulaId parameter =
      kind == K::ModusPonens || kind == K::NotRight ? proved[0]->succedent : kEmptyFormula;
  Premise premises[2];
  int step, first;
  if (proved[0]->viaRule == NodeRule::kExchangeFirst) {
    // The left rule's formula was moved to the end first: the place it stood at is the one
    // whose move gives the premises found.
    step = -1;
    first = -1;
    const int count = Antecedent(b.parts, n->antecedent).count;
    for (int i = 0; i + 1 < count && first < 0; ++i) {
      Premise moved{MoveToEnd(b.parts, n->antecedent, i), Formula(b.parts, n->succedent).stripped};
      Premise trial[2];
      if (!PremisesOf(b.parts, kind, moved, parameter, trial) ||
          trial[0].antecedent != proved[0]->antecedent ||
          trial[0].succedent != proved[0]->succedent)
        continue;
      Premise movedPremise;
      step = b.Exchange(at, i, movedPremise);
      first = b.Apply(kind, movedPremise, parameter, premises);
      b.Hang(step, {first});
    }
    if (first < 0) {
      b.Fail();
      return b.Leaf(at);
    }
  } else {
    step = first = b.Apply(kind, at, parameter, premises);
  }
  if (premises[0].antecedent != proved[0]->antecedent ||
      premises[0].succedent != proved[0]->succedent)
    b.Fail();
  const int p1 = WriteNode(b, s, proved[0]);
  if (count == 2) {
    b.Hang(first, {p1, WriteNode(b, s, proved[1])});
  } else {
    b.Hang(first, {p1});
  }
  return step;
}

}  // namespace

FoundProof ProofOfSearch(Search& s) {
  ProofBuilder b(s.parts, s.arities);
  const int root = WriteNode(b, s, GoalNode(s));
  return b.Finish(root);
}

}  // namespace reasoning
