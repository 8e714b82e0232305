// The rule table: the sequent calculus cut from six lines of rule text, written exactly as the
// rules appear in the rule area (rows 2 to 8), and drawn there one rule at a time.
//
// A rule schema is a conclusion record whose premise links 1 and 2 hold its premise records.
// The twenty slots of records live for the whole run; building the table for a language level
// only overwrites their contents.
#pragma once

#include <array>

#include "base/text.hpp"
#include "tree/node.hpp"

namespace rules {

using base::Text;

/// Number of rule slots.
inline constexpr int kRuleSlots = 20;

/// What a rule does, whatever its position in the table of a language level.
enum class RuleKind : int {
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

/// A rule: the conclusion record (its pattern, the rule's name, its premise count, its display
/// code 80 x block + screen column in `column`) with the premise records in premise links 1 and 2
/// (their patterns, and in `column` their displacement from the conclusion's first character).
using RuleSchema = tree::ProofNode;

/// The rules of the current language level.
struct RuleTableData {
  /// Number of rules, 0 to 20.
  int ruleCount = 0;
  /// The schemata at positions 1 to 20 (entry 0 unused); set once the slots are reserved.
  std::array<RuleSchema*, kRuleSlots + 1> schema{};
  /// The kind of the rule at each position 1 to 20 (entry 0 unused).
  std::array<RuleKind, kRuleSlots + 1> kind{};
  /// The level the table was built for and the rules offered: 0 propositional, 1 predicate
  /// logic, 2 predicate logic with equality (all rules, the level at start-up).
  int LanguageLevel = 2;
};

/// The rule table of the program.
extern RuleTableData RuleTable;

/// Creates the twenty slots (a conclusion and two premise records each, linked) for the whole
/// run. Calling it again keeps the slots.
void ReserveRuleSlots();
/// Builds the table for the language level (0 propositional, 1 predicate logic, 2 with
/// equality), clears the rule area and draws every rule. False only after a translation error.
bool BuildRuleTable(int level);
/// The stored rule text in the screen's glyphs; a character outside the rule alphabet is
/// reported at the cursor ("Reeglites symbol " and the character), a key is awaited and ok is
/// cleared.
Text<255> TranslateRuleText(const Text<255>& text, bool& ok);
/// Draws the rule at a position in its place of the rule area, on background 7 (normal) or 2
/// (highlighted).
void DrawRule(int position, int background);

/// Number of rules in the table.
int RuleCount();
/// The schema at a position 1 to the rule count.
const RuleSchema& SchemaAt(int position);
/// The kind of the rule at a position 1 to the rule count; None elsewhere.
RuleKind KindAt(int position);
/// The schema of a kind: position k for kinds 1 to 14, the last two positions for weakening and
/// exchange. An empty schema for a kind the level lacks.
const RuleSchema& SchemaOfKind(RuleKind kind);

/// Back to the state of a fresh start: an empty table over empty, linked slots.
void ResetRuleTableState();

}  // namespace rules
