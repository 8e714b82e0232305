// The rule table on the screen: the rules of a language level laid out in the rule area (rows 2
// to 8), drawn from their definitions, one rule at a time.
//
// The rules of a level take positions 1, 2, ... in the order the level offers them; positions 1
// to 8 form the first block (rows 2 to 4), the others the second (rows 6 to 8). Each rule is drawn
// in a window of its own: its premises on the first row, its bar ending in its name on the
// second, its conclusion on the third, the windows of a block side by side two columns apart.
#pragma once

#include <array>

#include "base/text.hpp"
#include "rules/definitions.hpp"

namespace menu {

using base::Text;
using rules::LanguageLevel;
using rules::RuleKind;

/// Number of positions of the table.
inline constexpr int kRuleSlots = 20;
/// The positions of the first block.
inline constexpr int kFirstBlockRules = 8;

/// Where a rule is drawn: its block (0 or 1), the screen column of its conclusion's first
/// character, and the displacement of its first premise's first character from there (negative:
/// further left).
struct RulePlace {
  int block = 0;
  int conclusionColumn = 0;
  int premiseShift = 0;
  /// The display code 80 x block + conclusion column.
  int Code() const { return 80 * block + conclusionColumn; }
};

/// The rules of the task's language level and their places.
struct RuleTableData {
  /// Number of rules, 0 to 20.
  int ruleCount = 0;
  /// The kind of the rule at each position 1 to 20 (entry 0 unused).
  std::array<RuleKind, kRuleSlots + 1> kind{};
  std::array<RulePlace, kRuleSlots + 1> place{};
  /// The level the table was built for: propositional, predicate logic, or with equality (all
  /// rules, the level at start-up).
  LanguageLevel level = LanguageLevel::kEquality;

  /// Number of rules in the table.
  int Count() const { return ruleCount; }
  /// The kind of the rule at a position 1 to the rule count; None elsewhere.
  RuleKind KindAt(int position) const;
  /// The place of the rule at a position; an empty place elsewhere.
  const RulePlace& PlaceAt(int position) const;
  /// The position of a kind in the table, 0 when the level lacks it.
  int PositionOf(RuleKind kind) const;
};

/// The table of a language level, laid out and drawn: the rule area cleared and every rule
/// drawn.
void BuildRuleTable(RuleTableData& table, LanguageLevel level);
/// Lays out the table of a level, drawing nothing.
RuleTableData LayOutRules(LanguageLevel level);
/// Draws the rule at a position in its place of the rule area, on background 7 (normal) or 2
/// (highlighted).
void DrawRule(const RuleTableData& table, int position, int background);
/// Clears the rule area and draws every rule of the table.
void DrawRuleTable(const RuleTableData& table);

}  // namespace menu
