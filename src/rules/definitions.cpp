// The patterns of the rules as the screen writes them, and the rules of each level.
#include "rules/definitions.hpp"

#include "base/cp437.hpp"

namespace rules {
namespace {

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
    // The shape follows the rule's connective: one operand after "¬", a variable and a formula
    // after a quantifier, otherwise two operands around the connective.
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

// The context sign always comes first, so each antecedent piece can bring its own leading comma.
// Unused slots are skipped, and a succedent of kNone leaves nothing after the turnstile.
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
  // At most two premises are written, whatever premiseCount says, and the separator goes only
  // before the second.
  for (int k = 0; k < rule.premiseCount && k < 2; ++k) {
    if (k > 0) text += "; ";
    text += PatternText(rule, rule.premises[static_cast<size_t>(k)]);
  }
  return text;
}

// Tries the kinds in numeric order and packs those offered at the front of kinds; count is both
// the next free index and the final number of rules.
LevelRules RulesOfLevel(LanguageLevel level) {
  LevelRules rules;
  for (int k = 1; k <= kRuleKinds; ++k) {
    const RuleKind kind = static_cast<RuleKind>(k);
    if (Offers(level, kind)) rules.kinds[static_cast<size_t>(rules.count++)] = kind;
  }
  return rules;
}

// Levels are cumulative: a rule is offered at its own level and at every higher one. None is ruled
// out first, so Definition is not asked about it.
bool Offers(LanguageLevel level, RuleKind kind) {
  return kind != RuleKind::None && Definition(kind).level <= level;
}

}  // namespace rules
