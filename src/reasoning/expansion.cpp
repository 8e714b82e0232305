#include "reasoning/expansion.hpp"

#include "base/cp437.hpp"
#include "reasoning/numbered_sequents.hpp"
#include "rules/patterns.hpp"

namespace reasoning {
namespace {

using K = rules::RuleKind;

// The rules that take apart an antecedent formula: the search chooses which one.
bool IsLeftRule(const rules::RuleDefinition& rule) {
  return rule.principal == rules::Principal::kLastAntecedentFormula;
}

FormulaId Stripped(const Search& s, FormulaId f) {
  return Formula(s.parts, f).stripped;
}
// The main connective of a formula read without its enclosing parentheses.
Byte MainOf(const Search& s, FormulaId f) {
  return Formula(s.parts, f).main;
}

void Notify(const Search& s, ProverNotice notice) {
  if (s.notice && *s.notice) (*s.notice)(notice);
}

// Runs a candidate test over the subformulas that the walk visits in each formula of the list,
// then in the extra formula: every walk leaves the parameter formula empty.
template <typename Test>
void WalkCandidates(Search& s, AntecedentId list, FormulaId extra, Test test) {
  const AntecedentParts& a = Antecedent(s.parts, list);
  const FormulaId* entries = a.entries;
  const int count = a.count;
  for (int k = 0; k <= count; ++k) {
    const FormulaId f = k < count ? entries[k] : extra;
    if (f == kEmptyFormula) continue;
    const auto walk = WalkOf(s.parts, f);
    const std::size_t start = static_cast<std::size_t>(walk.first - s.parts.walks.data());
    for (int i = 0; i < walk.second; ++i) test(s.parts.walks[start + static_cast<size_t>(i)]);
  }
  s.vars.parameterFormula = kEmptyFormula;
}

// Builds "├¬" with a candidate formula.
void TryNegation(Search& s, FormulaId parameter) {
  s.vars.parameterFormula = parameter;
  BuildApplication(s);
}

// ├¬ candidates: the consequents of implications whose antecedent is a negation or the negated
// formula itself.
void ImplicationCandidatesGuarded(Search& s, FormulaId negated, AntecedentId list,
                                  FormulaId extra) {
  WalkCandidates(s, list, extra, [&s, negated](FormulaId t) {
    const FormulaParts& x = Formula(s.parts, t);
    if (x.main != cp437::kImplies) return;
    const FormulaId left = Stripped(s, x.left);
    const FormulaId right = x.right;
    if (MainOf(s, left) == cp437::kNot || left == negated) TryNegation(s, Trimmed(s.parts, right));
  });
}

// ├¬ candidates: the consequents of all implications.
void ImplicationCandidates(Search& s, AntecedentId list, FormulaId extra) {
  WalkCandidates(s, list, extra, [&s](FormulaId t) {
    const FormulaParts& x = Formula(s.parts, t);
    if (x.main == cp437::kImplies) TryNegation(s, Trimmed(s.parts, x.right));
  });
}

// ├¬ candidates: the operands of negations.
void NegationCandidates(Search& s, AntecedentId list, FormulaId extra) {
  WalkCandidates(s, list, extra, [&s](FormulaId t) {
    const FormulaParts& x = Formula(s.parts, t);
    if (x.main == cp437::kNot) TryNegation(s, Trimmed(s.parts, x.right));
  });
}

// ¬¬(X) or ¬¬¬X: "├¬" with X or ¬X.
void DoubleNegationCandidate(Search& s, FormulaId d) {
  const FormulaParts& x = Formula(s.parts, d);
  if (x.main != cp437::kNot || x.length < 3 || x.text[1] != cp437::kNot) return;
  if (x.text[2] != '(' && x.text[2] != cp437::kNot) return;
  const std::string_view rest = TextOf(s.parts, d).substr(2);
  TryNegation(s, Stripped(s, InternFormula(s.parts, rest)));
}

// "¬-" when the succedent is no negation; otherwise "├¬" with each letter's excluded middle.
void NegationFallback(Search& s) {
  SearchVariables& v = s.vars;
  v.triedRule = K::DoubleNegation;
  if (RuleWorthTrying(s)) {
    BuildApplication(s);
    return;
  }
  const std::uint32_t letters = Antecedent(s.parts, v.searchSequent.antecedent).letters |
                                Formula(s.parts, v.searchSequent.succedent).letters;
  for (Byte p = 'A'; p <= 'Z'; ++p) {
    if ((letters & (1u << (p - 'A' + 1))) == 0) continue;
    v.triedRule = K::NotRight;
    TryNegation(s, ExcludedMiddleOf(s.parts, p));
  }
}

}  // namespace

void ExpandNode(Search& s) {
  SearchVariables& v = s.vars;
  // An exchange counted at an earlier node never carries over to this one.
  v.exchangeCount = 0;
  ++v.expansion;
  v.nodeAdded = false;
  for (K rule :
       {K::AndLeft, K::ImpliesRight, K::OrRightFirst, K::OrRightSecond, K::OrLeft, K::AndRight}) {
    v.triedRule = rule;
    if (RuleWorthTrying(s)) {
      BuildApplication(s);
      if (rule == K::OrRightFirst) {
        v.triedRule = K::OrRightSecond;
        if (RuleWorthTrying(s)) BuildApplication(s);
      }
    }
    if (v.nodeAdded) return;
  }
  v.triedRule = K::NotRight;
  NegationFamily(s);
  v.triedRule = K::ModusPonens;
  ModusPonensCandidates(s, Stripped(s, v.searchSequent.succedent), v.searchSequent.antecedent);
}

bool RuleWorthTrying(Search& s) {
  SearchVariables& v = s.vars;
  const K r = v.triedRule;
  const rules::RuleDefinition& rule = rules::Definition(r);
  const bool left = IsLeftRule(rule);
  const AntecedentId ante = v.searchSequent.antecedent;
  const FormulaId succ = v.searchSequent.succedent;
  const Byte main = MainOf(s, succ);
  const Byte connective = rule.connective;
  if (left && Antecedent(s.parts, ante).count == 0) return false;
  if (r == K::DoubleNegation) return main != cp437::kNot;
  if (!left && main != connective) return false;
  if (left) {
    // The principal formula: the last formula, counted from the end, whose structure the
    // sequent's truth depends on.
    const Byte c = connective;
    const AntecedentParts& list = Antecedent(s.parts, ante);
    const FormulaId* entries = list.entries;
    const int count = list.count;
    v.exchangeCount = -1;
    int chosen = -1;
    for (int i = count - 1; i >= 0; --i) {
      ++v.exchangeCount;
      if (MainOf(s, entries[i]) == c &&
          AbstractionBreaksValidity(s.parts, entries[i], ante, succ)) {
        chosen = i;
        break;
      }
    }
    if (chosen < 0) {
      v.exchangeCount = 0;
      return false;
    }
    if (chosen != count - 1) v.searchSequent.antecedent = MoveToEnd(s.parts, ante, chosen);
    return true;
  }
  if (r == K::OrRightFirst || r == K::OrRightSecond) {
    const FormulaParts& d = Formula(s.parts, Stripped(s, succ));
    if (!Entails(s.parts, ante, r == K::OrRightFirst ? d.left : d.right)) return false;
  }
  return AbstractionBreaksValidity(s.parts, succ, ante, succ);
}

namespace {

// The application of one rule, its definition known when this is compiled: the patterns fold
// into straight code.
template <K kRule>
void Build(Search& s) {
  constexpr const rules::RuleDefinition& rule = rules::Definition(kRule);
  SearchVariables& v = s.vars;
  if constexpr (kRule == K::NotRight) {
    FormulaParts& p = s.parts.formulas[v.parameterFormula];
    if (p.triedInExpansion == v.expansion) return;
    p.triedInExpansion = v.expansion;
  }
  NumberedSequents numbered{s.parts};
  rules::Bindings<NumberedSequents> b;
  rules::BindConclusion(numbered, rule, v.searchSequent.antecedent, v.searchSequent.succedent, b);
  if constexpr (rule.parameter == rules::Parameter::kFormulaA)
    b.a = Stripped(s, v.parameterFormula);
  if constexpr (rule.parameter == rules::Parameter::kFormulaB)
    b.b = Stripped(s, v.parameterFormula);

  // The lengths of the premise texts, before anything is built.
  LengthOnly lengthOnly;
  int lengths[2] = {0, 0};
  rules::InstantiatePremisesOf<kRule>(lengthOnly, LengthsOf(s.parts, b), lengths);
  if (lengths[0] > 80 || lengths[1] > 80) {
    Notify(s, ProverNotice::PremiseTooLong);
    return;
  }
  SearchNode* node = v.expandedNode;
  node->ruleName = NodeRuleOf(kRule);
  // A proved node takes no more premises.
  if (node->state > kOpen) return;

  Premise premises[2];
  rules::InstantiatePremisesOf<kRule>(numbered, b, premises);
  AddApplication(s, premises[0], premises[1], node->level + 1, node);
}

}  // namespace

void BuildApplication(Search& s) {
  switch (s.vars.triedRule) {
    case K::AndRight:
      return Build<K::AndRight>(s);
    case K::AndLeft:
      return Build<K::AndLeft>(s);
    case K::OrRightFirst:
      return Build<K::OrRightFirst>(s);
    case K::OrRightSecond:
      return Build<K::OrRightSecond>(s);
    case K::OrLeft:
      return Build<K::OrLeft>(s);
    case K::ImpliesRight:
      return Build<K::ImpliesRight>(s);
    case K::ModusPonens:
      return Build<K::ModusPonens>(s);
    case K::NotRight:
      return Build<K::NotRight>(s);
    case K::DoubleNegation:
      return Build<K::DoubleNegation>(s);
    default:
      return;
  }
}

void NegationFamily(Search& s) {
  SearchVariables& v = s.vars;
  const FormulaId d = Stripped(s, v.searchSequent.succedent);
  DoubleNegationCandidate(s, d);
  if (!v.nodeAdded) {
    if (MainOf(s, d) == cp437::kNot) {
      // The walks go over the antecedent and the negated formula (d without its "¬").
      const FormulaId operand = Formula(s.parts, d).right;
      const AntecedentId list = v.searchSequent.antecedent;
      ImplicationCandidatesGuarded(s, Stripped(s, operand), list, operand);
      if (!v.nodeAdded) ImplicationCandidates(s, list, operand);
      NegationCandidates(s, list, operand);
    } else {
      // The walks propose nothing for a succedent that is no negation.
      v.parameterFormula = kEmptyFormula;
    }
  }
  if (!v.nodeAdded) NegationFallback(s);
}

void ModusPonensCandidates(Search& s, FormulaId succedent, AntecedentId antecedent) {
  const FormulaId d = Stripped(s, succedent);
  WalkCandidates(s, antecedent, kEmptyFormula, [&s, d](FormulaId t) {
    const FormulaParts& x = Formula(s.parts, t);
    if (x.main != cp437::kImplies || Stripped(s, x.right) != d) return;
    const FormulaId premise = Stripped(s, x.left);
    if (Entails(s.parts, s.vars.searchSequent.antecedent, premise)) {
      s.vars.parameterFormula = premise;
      BuildApplication(s);
    } else {
      Notify(s, ProverNotice::ModusPonensPremiseInvalid);
      s.vars.parameterFormula = kEmptyFormula;
    }
  });
}

}  // namespace reasoning
