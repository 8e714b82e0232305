// The sequent calculus as data: one definition per rule, keyed by its kind.
//
// A rule is its conclusion pattern and its premise patterns. A pattern is the context Γ, up to
// two more antecedent formulas, the turnstile and the succedent, each place holding a piece:
// a letter of the rule (A, B, C), the formula it takes apart, an instance, a negation built for
// the premise, and so on. The rule step of the screen, the check of a stored step and the
// prover's expansion all build premises from these definitions (patterns.hpp, rule_step.hpp),
// and the rule table on the screen draws their patterns; nothing else writes a rule down.
#pragma once

#include <array>
#include <cstdint>

#include "base/cp437.hpp"
#include "base/text.hpp"

namespace rules {

using base::Byte;
using base::Text;

/// What a rule does, whatever its place in the rule table of a language level.
enum class RuleKind : std::uint8_t {
  None = 0,
  AndRight = 1,        // ├&  Γ├A; Γ├B / Γ├A&B
  AndLeft = 2,         // &├  Γ,A,B├C / Γ,A&B├C
  OrRightFirst = 3,    // ├v  Γ├A / Γ├AvB
  OrRightSecond = 4,   // ├v  Γ├B / Γ├AvB
  OrLeft = 5,          // v├  Γ,A├C; Γ,B├C / Γ,AvB├C
  ImpliesRight = 6,    // ├»  Γ,A├B / Γ├A»B
  ModusPonens = 7,     // »-  Γ├A; Γ├A»B / Γ├B
  NotRight = 8,        // ├¬  Γ,A├B; Γ,A├¬B / Γ├¬A
  DoubleNegation = 9,  // ¬-  Γ├¬¬A / Γ├A
  ForAllRight = 10,    // ├Å  Γ├A / Γ├ÅxA
  ForAllLeft = 11,     // Å├  Γ,At├B / Γ,ÅxA├B
  ExistsRight = 12,    // ├É  Γ├At / Γ├ÉxA
  ExistsLeft = 13,     // É├  Γ,A├B / Γ,ÉxA├B
  Equality = 14,       // R=  Γ├A[a]; Γ├a=b / Γ├A[b]
  Weakening = 15,      // S+  Γ├A / Γ,B├A
  Exchange = 16,       // S~  Γ,Δ,A├C / Γ,A,Δ├C
};
inline constexpr int kRuleKinds = 16;

/// The language of a task and the rules it offers: propositional logic, predicate logic, and
/// predicate logic with equality (all rules).
enum class LanguageLevel : std::uint8_t {
  kPropositional = 0,
  kPredicate = 1,
  kEquality = 2,
};

/// What a rule step needs beyond its conclusion.
enum class Parameter : std::uint8_t {
  kNone,
  /// A formula A that the premises hold and the conclusion does not (»-).
  kFormulaA,
  /// A formula B (├¬).
  kFormulaB,
  /// A term t put for the quantified variable (Å├, ├É); it must stay free there.
  kTerm,
  /// No value, but the quantified variable must not occur free in the conclusion (├Å, É├).
  kEigenvariable,
  /// The antecedent formula that moves to the end (S~).
  kExchangePosition,
  /// The formula A[a] and the terms a and b of the equation (R=).
  kEqualityTerms,
};

/// What stands in one place of a pattern.
enum class Piece : std::uint8_t {
  kNone,
  /// The formulas A, B and C of the rule.
  kA,
  kB,
  kC,
  /// The formula the rule takes apart: A&B, AvB, A»B, ¬A, ÅxA or ÉxA by its connective.
  kPrincipal,
  /// At: A with the term t put for every free occurrence of the variable x.
  kInstance,
  /// The second formula list Δ of the exchange rule.
  kDelta,
  /// A»B, each side in parentheses when it is an implication.
  kImplication,
  /// ¬B, B in parentheses when its main connective is two-place.
  kNegatedB,
  /// ¬¬A, A in parentheses when its main connective is two-place.
  kDoubleNegatedA,
  /// The equality rule's A[a] (the premise's formula) and A[b] (the conclusion's), and a=b.
  kFormulaWithA,
  kFormulaWithB,
  kEquation,
};

/// Where a rule finds the formula it takes apart.
enum class Principal : std::uint8_t {
  /// The rule takes no formula apart (»-, ¬-, R=, S+, S~).
  kNone,
  kSuccedent,
  kLastAntecedentFormula,
};

/// A sequent of a rule: the context Γ, then the antecedent pieces in order, the turnstile and
/// the succedent piece.
struct SequentPattern {
  std::array<Piece, 2> antecedent{Piece::kNone, Piece::kNone};
  Piece succedent = Piece::kNone;
};

/// One rule of the calculus.
struct RuleDefinition {
  RuleKind kind = RuleKind::None;
  /// Its two-character name, drawn at the end of its bar ("├&", "»-", "S~").
  Text<2> name;
  /// The first language level that offers it.
  LanguageLevel level = LanguageLevel::kPropositional;
  Parameter parameter = Parameter::kNone;
  /// The main connective (or quantifier) of the formula the rule takes apart; 0 for none.
  Byte connective = 0;
  /// Where the conclusion pattern holds that formula (read from the pattern).
  Principal principal = Principal::kNone;
  SequentPattern conclusion;
  int premiseCount = 0;
  std::array<SequentPattern, 2> premises;
};

namespace written {

// A rule as it is written in the table below: where it takes a formula apart is read from its
// conclusion pattern.
constexpr RuleDefinition Rule(RuleKind kind, Text<2> name, LanguageLevel level, Parameter parameter,
                              Byte connective, SequentPattern conclusion, int premiseCount,
                              std::array<SequentPattern, 2> premises) {
  Principal principal = Principal::kNone;
  if (conclusion.succedent == Piece::kPrincipal) principal = Principal::kSuccedent;
  for (Piece p : conclusion.antecedent)
    if (p == Piece::kPrincipal) principal = Principal::kLastAntecedentFormula;
  return {kind, name, level, parameter, connective, principal, conclusion, premiseCount, premises};
}

using K = RuleKind;
using L = LanguageLevel;
using P = Piece;
using A = Parameter;
using cp437::kExists;
using cp437::kForAll;
using cp437::kImplies;
using cp437::kNot;
using cp437::kTurnstile;
constexpr Text<2> Name(Byte a, Byte b) {
  return Text<2>::Of(a, b);
}

}  // namespace written

/// The rules of the calculus, by kind (entry 0 is no rule): name, level, parameter, the
/// connective of the formula taken apart, the conclusion pattern, the premise patterns.
// clang-format off
inline constexpr std::array<RuleDefinition, kRuleKinds + 1> kRules = [] {
  using namespace written;
  return std::array<RuleDefinition, kRuleKinds + 1>{{
    {},
    // Γ├A; Γ├B / Γ├A&B
    Rule(K::AndRight, Name(kTurnstile, '&'), L::kPropositional, A::kNone, '&',
         {{}, P::kPrincipal}, 2, {{{{}, P::kA}, {{}, P::kB}}}),
    // Γ,A,B├C / Γ,A&B├C
    Rule(K::AndLeft, Name('&', kTurnstile), L::kPropositional, A::kNone, '&',
         {{P::kPrincipal}, P::kC}, 1, {{{{P::kA, P::kB}, P::kC}}}),
    // Γ├A / Γ├AvB
    Rule(K::OrRightFirst, Name(kTurnstile, 'v'), L::kPropositional, A::kNone, 'v',
         {{}, P::kPrincipal}, 1, {{{{}, P::kA}}}),
    // Γ├B / Γ├AvB
    Rule(K::OrRightSecond, Name(kTurnstile, 'v'), L::kPropositional, A::kNone, 'v',
         {{}, P::kPrincipal}, 1, {{{{}, P::kB}}}),
    // Γ,A├C; Γ,B├C / Γ,AvB├C
    Rule(K::OrLeft, Name('v', kTurnstile), L::kPropositional, A::kNone, 'v',
         {{P::kPrincipal}, P::kC}, 2, {{{{P::kA}, P::kC}, {{P::kB}, P::kC}}}),
    // Γ,A├B / Γ├A»B
    Rule(K::ImpliesRight, Name(kTurnstile, kImplies), L::kPropositional, A::kNone, kImplies,
         {{}, P::kPrincipal}, 1, {{{{P::kA}, P::kB}}}),
    // Γ├A; Γ├A»B / Γ├B
    Rule(K::ModusPonens, Name(kImplies, '-'), L::kPropositional, A::kFormulaA, 0,
         {{}, P::kB}, 2, {{{{}, P::kA}, {{}, P::kImplication}}}),
    // Γ,A├B; Γ,A├¬B / Γ├¬A
    Rule(K::NotRight, Name(kTurnstile, kNot), L::kPropositional, A::kFormulaB, kNot,
         {{}, P::kPrincipal}, 2, {{{{P::kA}, P::kB}, {{P::kA}, P::kNegatedB}}}),
    // Γ├¬¬A / Γ├A
    Rule(K::DoubleNegation, Name(kNot, '-'), L::kPropositional, A::kNone, 0,
         {{}, P::kA}, 1, {{{{}, P::kDoubleNegatedA}}}),
    // Γ├A / Γ├ÅxA, x not free below
    Rule(K::ForAllRight, Name(kTurnstile, kForAll), L::kPredicate, A::kEigenvariable, kForAll,
         {{}, P::kPrincipal}, 1, {{{{}, P::kA}}}),
    // Γ,At├B / Γ,ÅxA├B
    Rule(K::ForAllLeft, Name(kForAll, kTurnstile), L::kPredicate, A::kTerm, kForAll,
         {{P::kPrincipal}, P::kB}, 1, {{{{P::kInstance}, P::kB}}}),
    // Γ├At / Γ├ÉxA
    Rule(K::ExistsRight, Name(kTurnstile, kExists), L::kPredicate, A::kTerm, kExists,
         {{}, P::kPrincipal}, 1, {{{{}, P::kInstance}}}),
    // Γ,A├B / Γ,ÉxA├B, x not free below
    Rule(K::ExistsLeft, Name(kExists, kTurnstile), L::kPredicate, A::kEigenvariable, kExists,
         {{P::kPrincipal}, P::kB}, 1, {{{{P::kA}, P::kB}}}),
    // Γ├A[a]; Γ├a=b / Γ├A[b]
    Rule(K::Equality, Name('R', '='), L::kEquality, A::kEqualityTerms, 0,
         {{}, P::kFormulaWithB}, 2, {{{{}, P::kFormulaWithA}, {{}, P::kEquation}}}),
    // Γ├A / Γ,B├A
    Rule(K::Weakening, Name('S', '+'), L::kPropositional, A::kNone, 0,
         {{P::kB}, P::kA}, 1, {{{{}, P::kA}}}),
    // Γ,Δ,A├C / Γ,A,Δ├C
    Rule(K::Exchange, Name('S', '~'), L::kPropositional, A::kExchangePosition, 0,
         {{P::kA, P::kDelta}, P::kC}, 1, {{{{P::kDelta, P::kA}, P::kC}}}),
  }};
}();
// clang-format on

/// The definition of a rule; an empty one (no premises) for RuleKind::None.
constexpr const RuleDefinition& Definition(RuleKind kind) {
  const auto k = static_cast<size_t>(kind);
  return kRules[k <= static_cast<size_t>(kRuleKinds) ? k : 0];
}
/// Where the rule's conclusion pattern holds the formula it takes apart.
constexpr Principal PrincipalOf(const RuleDefinition& rule) {
  return rule.principal;
}

/// A pattern as the rule table shows it: "Γ├A&B", "Γ,At├B", "Γ,A,⌂├C".
Text<16> PatternText(const RuleDefinition& rule, const SequentPattern& pattern);
/// The premise patterns as the rule table's premise row shows them, separated by "; ".
Text<40> PremisesText(const RuleDefinition& rule);

/// The kinds a language level offers, in the order of its rule table: the rules of the
/// connectives, ¬-, the quantifier rules (from level 1), R= (level 2), then S+ and S~.
struct LevelRules {
  std::array<RuleKind, kRuleKinds> kinds{};
  int count = 0;
  const RuleKind* begin() const { return kinds.data(); }
  const RuleKind* end() const { return kinds.data() + count; }
};
LevelRules RulesOfLevel(LanguageLevel level);
/// Whether a level offers the rule.
bool Offers(LanguageLevel level, RuleKind kind);

}  // namespace rules
