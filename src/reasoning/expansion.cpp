#include "reasoning/expansion.hpp"

#include "base/cp437.hpp"

namespace reasoning {
namespace {

bool IsTwoPlace(Byte c) {
  return c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies;
}
bool IsLeftRule(int rule) {
  return rule == 2 || rule == 5;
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

// The text length of an antecedent with one more formula.
int ExtendedLength(const Search& s, AntecedentId a, FormulaId f) {
  const AntecedentParts& list = Antecedent(s.parts, a);
  return list.textLength + (list.count > 0 ? 1 : 0) + Formula(s.parts, f).length;
}
int LengthOf(const Search& s, FormulaId f) {
  return Formula(s.parts, f).length;
}
int GroupedLength(const Search& s, FormulaId f, bool group) {
  return LengthOf(s, f) + (group ? 2 : 0);
}

// A'»B' of the second premise of "»-": each side in parentheses when it is an implication.
FormulaId ImplicationForPremise(Search& s, FormulaId a, FormulaId b) {
  Text<80> t;
  const bool groupA = MainOf(s, a) == cp437::kImplies;
  const bool groupB = MainOf(s, b) == cp437::kImplies;
  if (groupA) t.Append('(');
  t.Append(TextOf(s.parts, a));
  if (groupA) t.Append(')');
  t.Append(cp437::kImplies);
  if (groupB) t.Append('(');
  t.Append(TextOf(s.parts, b));
  if (groupB) t.Append(')');
  return InternFormula(s.parts,
                       {reinterpret_cast<const char*>(t.Data()), static_cast<size_t>(t.Length())});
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
  v.triedRule = 9;
  if (RuleWorthTrying(s)) {
    BuildApplication(s);
    return;
  }
  const std::uint32_t letters = Antecedent(s.parts, v.searchSequent.antecedent).letters |
                                Formula(s.parts, v.searchSequent.succedent).letters;
  for (Byte p = 'A'; p <= 'Z'; ++p) {
    if ((letters & (1u << (p - 'A' + 1))) == 0) continue;
    v.triedRule = 8;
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
  for (int rule : {2, 6, 3, 4, 5, 1}) {
    v.triedRule = rule;
    if (RuleWorthTrying(s)) {
      BuildApplication(s);
      if (rule == 3) {
        v.triedRule = 4;
        if (RuleWorthTrying(s)) BuildApplication(s);
      }
    }
    if (v.nodeAdded) return;
  }
  v.triedRule = 8;
  NegationFamily(s);
  v.triedRule = 7;
  ModusPonensCandidates(s, Stripped(s, v.searchSequent.succedent), v.searchSequent.antecedent);
}

bool RuleWorthTrying(Search& s) {
  SearchVariables& v = s.vars;
  const int r = v.triedRule;
  const AntecedentId ante = v.searchSequent.antecedent;
  const FormulaId succ = v.searchSequent.succedent;
  const Byte main = MainOf(s, succ);
  if (IsLeftRule(r) && Antecedent(s.parts, ante).count == 0) return false;
  if (r == 9) return main != cp437::kNot;
  if (!IsLeftRule(r) && main != s.patternConnective[static_cast<size_t>(r)]) return false;
  if (IsLeftRule(r)) {
    // The principal formula: the last formula, counted from the end, whose structure the
    // sequent's truth depends on.
    const Byte c = s.patternConnective[static_cast<size_t>(r)];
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
  if (r == 3 || r == 4) {
    const FormulaParts& d = Formula(s.parts, Stripped(s, succ));
    if (!Entails(s.parts, ante, r == 3 ? d.left : d.right)) return false;
  }
  return AbstractionBreaksValidity(s.parts, succ, ante, succ);
}

void BuildApplication(Search& s) {
  SearchVariables& v = s.vars;
  const int r = v.triedRule;
  if (r == 8) {
    FormulaParts& p = s.parts.formulas[v.parameterFormula];
    if (p.triedInExpansion == v.expansion) return;
    p.triedInExpansion = v.expansion;
  }
  const AntecedentId whole = v.searchSequent.antecedent;
  const AntecedentId gamma = IsLeftRule(r) ? Antecedent(s.parts, whole).prefix : whole;
  const FormulaId c = Stripped(s, v.searchSequent.succedent);
  FormulaId a = Stripped(s, v.parameterFormula), b = a;
  if (r == 1 || r == 3 || r == 4 || r == 6) {
    a = Stripped(s, Formula(s.parts, c).left);
    b = Stripped(s, Formula(s.parts, c).right);
  } else if (IsLeftRule(r)) {
    const FormulaParts& last = Formula(s.parts, Stripped(s, Antecedent(s.parts, whole).last));
    a = Stripped(s, last.left);
    b = Stripped(s, last.right);
  } else if (r == 7) {
    b = c;
  } else if (r == 8) {
    a = Stripped(s, Formula(s.parts, c).right);
  } else if (r == 9) {
    a = c;
  }

  // The lengths of the premise texts, before anything is built.
  const int gammaLength = Antecedent(s.parts, gamma).textLength;
  int length1 = 0, length2 = 0;
  switch (r) {
    case 1:
      length1 = gammaLength + 1 + LengthOf(s, a);
      length2 = gammaLength + 1 + LengthOf(s, b);
      break;
    case 2:
      length1 = ExtendedLength(s, gamma, a) + 1 + LengthOf(s, b) + 1 + LengthOf(s, c);
      break;
    case 3:
      length1 = gammaLength + 1 + LengthOf(s, a);
      break;
    case 4:
      length1 = gammaLength + 1 + LengthOf(s, b);
      break;
    case 5:
      length1 = ExtendedLength(s, gamma, a) + 1 + LengthOf(s, c);
      length2 = ExtendedLength(s, gamma, b) + 1 + LengthOf(s, c);
      break;
    case 6:
      length1 = ExtendedLength(s, gamma, a) + 1 + LengthOf(s, b);
      break;
    case 7:
      length1 = gammaLength + 1 + LengthOf(s, a);
      length2 = gammaLength + 1 + GroupedLength(s, a, MainOf(s, a) == cp437::kImplies) + 1 +
                GroupedLength(s, b, MainOf(s, b) == cp437::kImplies);
      break;
    case 8:
      length1 = ExtendedLength(s, gamma, a) + 1 + LengthOf(s, b);
      length2 = ExtendedLength(s, gamma, a) + 2 + GroupedLength(s, b, IsTwoPlace(MainOf(s, b)));
      break;
    case 9:
      length1 = gammaLength + 3 + GroupedLength(s, a, IsTwoPlace(MainOf(s, a)));
      break;
  }
  if (length1 > 80 || length2 > 80) {
    Notify(s, ProverNotice::PremiseTooLong);
    return;
  }
  SearchNode* node = v.expandedNode;
  node->ruleName = static_cast<RuleCode>(r);
  // A proved node takes no more premises.
  if (node->state > kOpen) return;

  Premise p1, p2;
  switch (r) {
    case 1:
      p1 = {gamma, a};
      p2 = {gamma, b};
      break;
    case 2:
      p1 = {Extend(s.parts, Extend(s.parts, gamma, a), b), c};
      break;
    case 3:
      p1 = {gamma, a};
      break;
    case 4:
      p1 = {gamma, b};
      break;
    case 5:
      p1 = {Extend(s.parts, gamma, a), c};
      p2 = {Extend(s.parts, gamma, b), c};
      break;
    case 6:
      p1 = {Extend(s.parts, gamma, a), b};
      break;
    case 7:
      p1 = {gamma, a};
      p2 = {gamma, ImplicationForPremise(s, a, b)};
      break;
    case 8: {
      const AntecedentId withA = Extend(s.parts, gamma, a);
      p1 = {withA, b};
      p2 = {withA, NegatedForPremise(s.parts, b)};
      break;
    }
    case 9:
      p1 = {gamma, DoubleNegatedForPremise(s.parts, a)};
      break;
  }
  AddApplication(s, p1, p2, node->level + 1, node);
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
