// The rules of the calculus, written once.
#include "rules/definitions.hpp"

#include <string_view>

#include "base/cp437.hpp"

namespace rules {
namespace {

using K = RuleKind;
using L = LanguageLevel;
using P = Piece;
using A = Parameter;

// One rule as it is written below: its name in UTF-8, and its patterns.
struct Written {
  RuleKind kind;
  std::string_view name;
  LanguageLevel level;
  Parameter parameter;
  std::string_view connective;  // UTF-8, empty for none
  SequentPattern conclusion;
  int premiseCount;
  std::array<SequentPattern, 2> premises;
};

// clang-format off
constexpr Written kRules[] = {
    // kind              name  level             parameter               connective
    //   conclusion                        premises
    {K::AndRight,        "├&", L::kPropositional, A::kNone,              "&",
        {{}, P::kPrincipal},               2, {{{{}, P::kA}, {{}, P::kB}}}},
    {K::AndLeft,         "&├", L::kPropositional, A::kNone,              "&",
        {{P::kPrincipal}, P::kC},          1, {{{{P::kA, P::kB}, P::kC}}}},
    {K::OrRightFirst,    "├v", L::kPropositional, A::kNone,              "v",
        {{}, P::kPrincipal},               1, {{{{}, P::kA}}}},
    {K::OrRightSecond,   "├v", L::kPropositional, A::kNone,              "v",
        {{}, P::kPrincipal},               1, {{{{}, P::kB}}}},
    {K::OrLeft,          "v├", L::kPropositional, A::kNone,              "v",
        {{P::kPrincipal}, P::kC},          2, {{{{P::kA}, P::kC}, {{P::kB}, P::kC}}}},
    {K::ImpliesRight,    "├»", L::kPropositional, A::kNone,              "»",
        {{}, P::kPrincipal},               1, {{{{P::kA}, P::kB}}}},
    {K::ModusPonens,     "»-", L::kPropositional, A::kFormulaA,          "",
        {{}, P::kB},                       2, {{{{}, P::kA}, {{}, P::kImplication}}}},
    {K::NotRight,        "├¬", L::kPropositional, A::kFormulaB,          "¬",
        {{}, P::kPrincipal},               2, {{{{P::kA}, P::kB}, {{P::kA}, P::kNegatedB}}}},
    {K::DoubleNegation,  "¬-", L::kPropositional, A::kNone,              "",
        {{}, P::kA},                       1, {{{{}, P::kDoubleNegatedA}}}},
    {K::ForAllRight,     "├Å", L::kPredicate,     A::kEigenvariable,     "Å",
        {{}, P::kPrincipal},               1, {{{{}, P::kA}}}},
    {K::ForAllLeft,      "Å├", L::kPredicate,     A::kTerm,              "Å",
        {{P::kPrincipal}, P::kB},          1, {{{{P::kInstance}, P::kB}}}},
    {K::ExistsRight,     "├É", L::kPredicate,     A::kTerm,              "É",
        {{}, P::kPrincipal},               1, {{{{}, P::kInstance}}}},
    {K::ExistsLeft,      "É├", L::kPredicate,     A::kEigenvariable,     "É",
        {{P::kPrincipal}, P::kB},          1, {{{{P::kA}, P::kB}}}},
    {K::Equality,        "R=", L::kEquality,      A::kEqualityTerms,     "",
        {{}, P::kFormulaWithB},            2, {{{{}, P::kFormulaWithA}, {{}, P::kEquation}}}},
    {K::Weakening,       "S+", L::kPropositional, A::kNone,              "",
        {{P::kB}, P::kA},                  1, {{{{}, P::kA}}}},
    {K::Exchange,        "S~", L::kPropositional, A::kExchangePosition,  "",
        {{P::kA, P::kDelta}, P::kC},       1, {{{{P::kDelta, P::kA}, P::kC}}}},
};
// clang-format on

struct Table {
  std::array<RuleDefinition, kRuleKinds + 1> rules{};
  Table() {
    for (const Written& w : kRules) {
      RuleDefinition& d = rules[static_cast<size_t>(w.kind)];
      d.kind = w.kind;
      d.name = Text<2>(cp437::FromUtf8(w.name));
      d.level = w.level;
      d.parameter = w.parameter;
      const Text<2> connective(cp437::FromUtf8(w.connective));
      d.connective = connective.First();
      d.conclusion = w.conclusion;
      d.premiseCount = w.premiseCount;
      d.premises = w.premises;
    }
  }
};

const Table& TheTable() {
  static const Table table;
  return table;
}

bool IsQuantifier(Byte c) {
  return c == cp437::kForAll || c == cp437::kExists;
}

// How a piece is written in a pattern.
Text<8> Spelling(const RuleDefinition& rule, Piece piece) {
  switch (piece) {
    case Piece::kNone:
      return {};
    case Piece::kA:
      return "A";
    case Piece::kB:
      return "B";
    case Piece::kC:
      return "C";
    case Piece::kPrincipal: {
      const Byte c = rule.connective;
      if (c == cp437::kNot) return Text<8>::Of(c) + "A";
      if (IsQuantifier(c)) return Text<8>::Of(c) + "xA";
      return "A" + Text<1>::Of(c) + "B";
    }
    case Piece::kInstance:
      return "At";
    case Piece::kDelta:
      return Text<8>::Of(cp437::kDelta);
    case Piece::kImplication:
      return "A" + Text<1>::Of(cp437::kImplies) + "B";
    case Piece::kNegatedB:
      return Text<8>::Of(cp437::kNot) + "B";
    case Piece::kDoubleNegatedA:
      return Text<8>::Repeat(cp437::kNot, 2) + "A";
    case Piece::kFormulaWithA:
      return "A[a]";
    case Piece::kFormulaWithB:
      return "A[b]";
    case Piece::kEquation:
      return "a=b";
  }
  return {};
}

}  // namespace

const RuleDefinition& Definition(RuleKind kind) {
  const size_t k = static_cast<size_t>(kind);
  return TheTable().rules[k <= static_cast<size_t>(kRuleKinds) ? k : 0];
}

Principal PrincipalOf(const RuleDefinition& rule) {
  if (rule.conclusion.succedent == Piece::kPrincipal) return Principal::kSuccedent;
  for (Piece p : rule.conclusion.antecedent)
    if (p == Piece::kPrincipal) return Principal::kLastAntecedentFormula;
  return Principal::kNone;
}

Text<16> PatternText(const RuleDefinition& rule, const SequentPattern& pattern) {
  Text<16> text = Text<16>::Of(cp437::kGamma);
  for (Piece p : pattern.antecedent)
    if (p != Piece::kNone) text += "," + Spelling(rule, p);
  text += cp437::kTurnstile;
  text += Spelling(rule, pattern.succedent);
  return text;
}

Text<40> PremisesText(const RuleDefinition& rule) {
  Text<40> text;
  for (int k = 0; k < rule.premiseCount && k < 2; ++k) {
    if (k > 0) text += "; ";
    text += PatternText(rule, rule.premises[static_cast<size_t>(k)]);
  }
  return text;
}

LevelRules RulesOfLevel(LanguageLevel level) {
  LevelRules rules;
  for (int k = 1; k <= kRuleKinds; ++k) {
    const RuleKind kind = static_cast<RuleKind>(k);
    if (Offers(level, kind)) rules.kinds[static_cast<size_t>(rules.count++)] = kind;
  }
  return rules;
}

bool Offers(LanguageLevel level, RuleKind kind) {
  return kind != RuleKind::None && Definition(kind).level <= level;
}

}  // namespace rules
