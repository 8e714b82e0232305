/*
 * Checks how the rule table is laid out and drawn at language levels 0 to 2. Kinds() holds the
 * expected names, patterns, positions and columns, and the tests compare them with the table, the
 * rule definitions and the cells of the console screen. Build both fills the table and draws it,
 * so the table and the screen change together and a later Build has to replace what an earlier one
 * left.
 */
#include "menu/rule_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/backend.hpp"
#include "console/screen.hpp"
#include "harness/session.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace {

using namespace menu;
using harness::Utf8;
using rules::Definition;
using rules::RuleDefinition;

class RuleTableTest : public ::testing::Test {
 protected:
  // The screen needs its 80 columns before a test calls Build, which draws on it.
  void SetUp() override { console::SetTextMode(80); }
  void TearDown() override { console::SetBackend(nullptr); }
  void Build(int level) { BuildRuleTable(table, static_cast<rules::LanguageLevel>(level)); }
  static std::string Row(int y) { return Utf8(console::RowBytes(y)); }
  // Row keeps trailing blanks, so an expected row is filled up to 80 columns. The width is counted
  // after Cp, not in UTF-8 bytes: "Γ├A" takes 6 bytes but 3 columns and gets 77 blanks. A text
  // wider than 80 would make the unsigned subtraction wrap.
  static std::string Padded(const std::string& utf8) {
    return utf8 + std::string(80 - harness::Cp(utf8).size(), ' ');
  }

  RuleTableData table;
};

// A premise pattern and the distance of its first column from that of the conclusion; a negative
// one starts further left.
struct Premise {
  std::string text;
  int displacement;
};
struct KindRow {
  int kind;
  std::string name;
  std::vector<Premise> premises;
  std::string conclusion;
  int position[3];        // at levels 0, 1, 2; 0 when the level has no such rule
  int first[3], last[3];  // the drawn columns at levels 0, 1, 2
};

// The rows stand in the order of the kinds, and EachLevelHasItsRulesAndKinds relies on that order.
// Kinds 10 to 13 join at level 1 and kind 14 at level 2, which pushes S+ from position 10 to 14
// and then 15. A window starts three columns after the last one ends in its block, as 8 is
// followed by 11.
const std::vector<KindRow>& Kinds() {
  static const std::vector<KindRow> rows = {
      {1, "├&", {{"Γ├A", -1}, {"Γ├B", 4}}, "Γ├A&B", {1, 1, 1}, {1, 1, 1}, {8, 8, 8}},
      {2, "&├", {{"Γ,A,B├C", 0}}, "Γ,A&B├C", {2, 2, 2}, {11, 11, 11}, {17, 17, 17}},
      {3, "├v", {{"Γ├A", 1}}, "Γ├AvB", {3, 3, 3}, {20, 20, 20}, {24, 24, 24}},
      {4, "├v", {{"Γ├B", 1}}, "Γ├AvB", {4, 4, 4}, {27, 27, 27}, {31, 31, 31}},
      {5, "v├", {{"Γ,A├C", -2}, {"Γ,B├C", 5}}, "Γ,AvB├C", {5, 5, 5}, {34, 34, 34}, {45, 45, 45}},
      {6, "├»", {{"Γ,A├B", 0}}, "Γ├A»B", {6, 6, 6}, {48, 48, 48}, {52, 52, 52}},
      {7, "»-", {{"Γ├A", -3}, {"Γ├A»B", 2}}, "Γ├B", {7, 7, 7}, {55, 55, 55}, {64, 64, 64}},
      {8, "├¬", {{"Γ,A├B", -4}, {"Γ,A├¬B", 3}}, "Γ├¬A", {8, 8, 8}, {67, 67, 67}, {79, 79, 79}},
      {9, "¬-", {{"Γ├¬¬A", -1}}, "Γ├A", {9, 9, 9}, {1, 1, 1}, {5, 5, 5}},
      {10, "├Å", {{"Γ├A", 1}}, "Γ├ÅxA", {0, 10, 10}, {0, 8, 8}, {0, 12, 12}},
      {11, "Å├", {{"Γ,At├B", 0}}, "Γ,ÅxA├B", {0, 11, 11}, {0, 15, 15}, {0, 21, 21}},
      {12, "├É", {{"Γ├At", 0}}, "Γ├ÉxA", {0, 12, 12}, {0, 24, 24}, {0, 28, 28}},
      {13, "É├", {{"Γ,A├B", 1}}, "Γ,ÉxA├B", {0, 13, 13}, {0, 31, 31}, {0, 37, 37}},
      {14, "R=", {{"Γ├A[a]", -4}, {"Γ├a=b", 4}}, "Γ├A[b]", {0, 0, 14}, {0, 0, 40}, {0, 0, 52}},
      {15, "S+", {{"Γ├A", 1}}, "Γ,B├A", {10, 14, 15}, {8, 40, 55}, {12, 44, 59}},
      {16, "S~", {{"Γ,⌂,A├C", 0}}, "Γ,A,⌂├C", {11, 15, 16}, {15, 47, 62}, {21, 53, 68}},
  };
  return rows;
}

TEST_F(RuleTableTest, EachLevelHasItsRulesAndKinds) {
  const int counts[3] = {11, 15, 16};
  for (int level = 0; level <= 2; ++level) {
    Build(level);
    EXPECT_EQ(table.Count(), counts[level]);
    std::vector<int> kinds;
    for (int p = 1; p <= table.Count(); ++p) kinds.push_back(static_cast<int>(table.KindAt(p)));
    std::vector<int> expected;
    for (const KindRow& k : Kinds())
      if (k.position[level]) expected.push_back(k.kind);
    EXPECT_EQ(kinds, expected) << level;
    // Positions count from 1, so 0 and Count() + 1 are the nearest ones outside the table.
    EXPECT_EQ(table.KindAt(0), rules::RuleKind::None);
    EXPECT_EQ(table.KindAt(table.Count() + 1), rules::RuleKind::None);
  }
}

TEST_F(RuleTableTest, RulesHaveThePatternsNamesAndDisplacements) {
  // Level 2 comes first and again last, so the table is checked after both shrinking and growing.
  for (int level : {2, 0, 1, 2}) {
    Build(level);
    for (const KindRow& k : Kinds()) {
      const rules::RuleKind kind = static_cast<rules::RuleKind>(k.kind);
      const int position = k.position[level];
      EXPECT_EQ(table.PositionOf(kind), position) << "kind " << k.kind << " at level " << level;
      if (!position) continue;
      SCOPED_TRACE("kind " + std::to_string(k.kind) + " at level " + std::to_string(level));
      const RuleDefinition& rule = Definition(kind);
      const RulePlace& place = table.PlaceAt(position);
      EXPECT_EQ(Utf8(rule.name), k.name);
      EXPECT_EQ(Utf8(rules::PatternText(rule, rule.conclusion)), k.conclusion);
      // Code() modulo 80 is the conclusion's first column, and the window starts further left only
      // if the first premise does. For ├& that is 2 - 1 = 1; for S+ the shift of 1 is to the
      // right, so the conclusion's column stands.
      EXPECT_EQ(place.Code() % 80 + std::min(0, k.premises[0].displacement), k.first[level]);
      EXPECT_EQ(place.block, k.kind == 9 || position >= 10 ? 1 : 0);
      ASSERT_EQ(rule.premiseCount, static_cast<int>(k.premises.size()));
      // Each premise's displacement from the conclusion: the premises stand in one row, "; "
      // between them.
      int displacement = place.premiseShift;
      for (int i = 1; i <= rule.premiseCount; ++i) {
        const auto pattern = rules::PatternText(rule, rule.premises[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(Utf8(pattern), k.premises[i - 1].text);
        EXPECT_EQ(displacement, k.premises[i - 1].displacement);
        // The 2 is the width of "; ". For ├¬ the second premise lies at -4 + 5 + 2 = 3.
        displacement += pattern.Length() + 2;
      }
    }
  }
}

TEST_F(RuleTableTest, EveryRuleIsDrawnInItsPlaceAndHighlightingTouchesOnlyItsWindow) {
  for (int level = 0; level <= 2; ++level) {
    Build(level);
    for (const KindRow& k : Kinds()) {
      const int position = k.position[level];
      if (!position) continue;
      SCOPED_TRACE("kind " + std::to_string(k.kind) + " at level " + std::to_string(level));
      // The blocks start at rows 2 and 6 and take three rows: premises, line with the name,
      // conclusion.
      const int top = k.kind == 9 || position >= 10 ? 6 : 2;
      DrawRule(table, position, ui::kGreen);
      for (int y = 2; y <= 8; ++y)
        for (int x = 1; x <= 80; ++x) {
          bool inside = y >= top && y <= top + 2 && x >= k.first[level] && x <= k.last[level];
          ASSERT_EQ(console::TheScreen().At(x, y).bg, inside ? ui::kGreen : ui::kLightGrey)
              << x << "," << y;
        }
      EXPECT_EQ(console::TheScreen().At(k.first[level], top).fg, ui::kBlack);
      EXPECT_EQ(Row(9), std::string(80, ' '));  // the window's fourth row only takes the cursor
      EXPECT_EQ(console::TheScreen().At(k.first[level], 9).bg, ui::kBlack);
      // Takes the highlight away again, because the next rule's sweep expects light grey
      // everywhere outside its own window.
      DrawRule(table, position, ui::kLightGrey);
    }
  }
}

TEST_F(RuleTableTest, TheRuleAreaShowsTheRulesAsWritten) {
  // Written before Build to show that drawing the rule area leaves the command row's text and
  // colours alone.
  ui::WriteAt(base::Text<80>("command row"), 1, ui::CommandRow, 80, 14, 6);
  Build(2);
  EXPECT_EQ(
      Row(2),
      Padded("Γ├A; Γ├B  Γ,A,B├C   Γ├A    Γ├B   Γ,A├C; Γ,B├C  Γ,A├B  Γ├A; Γ├A»B  Γ,A├B; Γ,A├¬B"));
  EXPECT_EQ(
      Row(3),
      Padded("══════├&  ═════&├  ═══├v  ═══├v  ══════════v├  ═══├»  ════════»-  ═══════════├¬"));
  EXPECT_EQ(
      Row(4),
      Padded(" Γ├A&B    Γ,A&B├C  Γ├AvB  Γ├AvB    Γ,AvB├C     Γ├A»B     Γ├B          Γ├¬A     "));
  EXPECT_EQ(Row(5), std::string(80, ' '));
  EXPECT_EQ(Row(6), Padded("Γ├¬¬A   Γ├A   Γ,At├B   Γ├At    Γ,A├B   Γ├A[a]; Γ├a=b   Γ├A   Γ,⌂,A├C"));
  EXPECT_EQ(Row(7), Padded("═══¬-  ═══├Å  ═════Å├  ═══├É  ═════É├  ═══════════R=  ═══S+  ═════S~"));
  EXPECT_EQ(Row(8), Padded(" Γ├A   Γ├ÅxA  Γ,ÅxA├B  Γ├ÉxA  Γ,ÉxA├B      Γ├A[b]     Γ,B├A  Γ,A,⌂├C"));
  EXPECT_EQ(Row(9).substr(0, 12), "command row ");
  EXPECT_EQ(console::TheScreen().At(1, 9).bg, 6);

  // Drawn over level 2, whose second block reached column 68; comparing whole padded rows shows
  // that its remains are gone.
  Build(0);
  EXPECT_EQ(Row(6), Padded("Γ├¬¬A   Γ├A   Γ,⌂,A├C"));
  EXPECT_EQ(Row(7), Padded("═══¬-  ═══S+  ═════S~"));
  EXPECT_EQ(Row(8), Padded(" Γ├A   Γ,B├A  Γ,A,⌂├C"));
  // One "═" is three bytes in UTF-8, so this compares a single column.
  EXPECT_EQ(Row(3).substr(0, 3), "═");
}

TEST_F(RuleTableTest, EveryLevelIsLaidOutAfreshWhateverWasBuiltBefore) {
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.PositionOf(rules::RuleKind::AndRight), 0);
  Build(2);
  Build(1);
  EXPECT_EQ(table.Count(), 15);
  // Position 14 held R= at level 2, so a leftover entry would show here.
  EXPECT_EQ(table.KindAt(14), rules::RuleKind::Weakening);
  EXPECT_EQ(table.KindAt(15), rules::RuleKind::Exchange);
  Build(0);
  Build(2);
  EXPECT_EQ(table.KindAt(15), rules::RuleKind::Weakening);
  EXPECT_EQ(table.PlaceAt(15).Code(), 80 + 55);  // S+ from column 55 of the second block
}

}  // namespace
