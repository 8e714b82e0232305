// The rule table: the sequent calculus cut from six lines of rule text, written exactly as the
// rules appear in the rule area (rows 2 to 8), and drawn there one rule at a time.
//
// A rule schema is a conclusion record whose premise links 1 and 2 hold its premise records.
// The twenty slots of records live for the whole run; building the table for a language level
// only overwrites their contents.
#pragma once

#include <array>

#include "console/text.hpp"
#include "tree/node.hpp"

namespace rules {

using console::Text;

/// Number of rule slots.
inline constexpr int kRuleSlots = 20;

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
  /// The kind (1-16) of the rule at each position 1 to 20 (entry 0 unused).
  std::array<int, kRuleSlots + 1> kind{};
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
/// The kind of the rule at a position 1 to the rule count.
int KindAt(int position);
/// The schema of a kind 1 to 16: position k for kinds 1 to 14, the last two positions for 15
/// (weakening) and 16 (exchange).
const RuleSchema& SchemaOfKind(int kind);

/// Back to the state of a fresh start: an empty table over empty, linked slots.
void ResetRuleTableState();

}  // namespace rules
