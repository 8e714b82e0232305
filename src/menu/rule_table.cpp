// The rule table: the layout of a level's rules in the rule area, and the drawing of each rule.
#include "menu/rule_table.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "console/screen.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace menu {

namespace {

using base::Byte;
using rules::Definition;
using rules::RuleDefinition;

const RulePlace kNoPlace{};

// How far each rule's premise row is shifted against its conclusion, by kind: a premise row
// longer than the conclusion starts left of it, a shorter one right of it, about centred.
constexpr int kPremiseShift[rules::kRuleKinds + 1] = {
    0,
    -1,  // ├&
    0,   // &├
    1,   // ├v
    1,   // ├v
    -2,  // v├
    0,   // ├»
    -3,  // »-
    -4,  // ├¬
    -1,  // ¬-
    1,   // ├Å
    0,   // Å├
    0,   // ├É
    1,   // É├
    -4,  // R=
    1,   // S+
    0,   // S~
};

// Columns between the windows of two rules.
constexpr int kGap = 2;

int ShiftOf(RuleKind kind) {
  return kPremiseShift[static_cast<int>(kind)];
}

}  // namespace

RuleTableData LayOutRules(LanguageLevel level) {
  RuleTableData table;
  table.level = level;
  int position = 0;
  int nextLeft = 1;
  for (RuleKind kind : rules::RulesOfLevel(level)) {
    if (position == kRuleSlots) break;
    ++position;
    if (position == kFirstBlockRules + 1) nextLeft = 1;
    const RuleDefinition& rule = Definition(kind);
    const int shift = ShiftOf(kind);
    const int conclusion = rules::PatternText(rule, rule.conclusion).Length();
    const int premises = rules::PremisesText(rule).Length();
    const int width = std::max(conclusion, shift + premises) - std::min(shift, 0);
    table.kind[position] = kind;
    table.place[position] = {position <= kFirstBlockRules ? 0 : 1, nextLeft - std::min(shift, 0),
                             shift};
    nextLeft += width + kGap;
  }
  table.ruleCount = position;
  return table;
}

void BuildRuleTable(RuleTableData& table, LanguageLevel level) {
  table = LayOutRules(level);
  DrawRuleTable(table);
}

void DrawRuleTable(const RuleTableData& table) {
  ui::ClearRows(ui::RuleTableTop, ui::RuleTableTop + ui::RuleTableHeight - 1, ui::kLightGrey);
  for (int i = 1; i <= table.ruleCount; ++i) DrawRule(table, i, ui::kLightGrey);
}

void DrawRule(const RuleTableData& table, int position, int background) {
  if (position < 1 || position > table.ruleCount) return;
  const RuleDefinition& rule = Definition(table.kind[position]);
  const RulePlace& place = table.place[position];
  const Text<16> conclusion = rules::PatternText(rule, rule.conclusion);
  const Text<40> premises = rules::PremisesText(rule);
  const int code = place.Code();
  const int d1 = place.premiseShift;
  console::TextColor(ui::kBlack);
  console::TextBackground(background);
  const int top = ui::RuleTableTop + 4 * (code / 80);
  const int left = code % 80 + std::min(d1, 0);
  const int right =
      std::max(conclusion.Length() + code - 1, d1 + code + premises.Length() - 1) % 80;
  if (left < 1 || right < left) return;
  console::Window(left, top, right, top + 3);
  if (d1 > 0) console::Write(Text<80>::Repeat(' ', d1));
  console::Write(premises);
  while (console::WhereY() == 1) console::WriteChar(' ');
  console::Write(Text<80>::Repeat(cp437::kBar, right - left - 1));
  console::Write(rule.name);
  if (d1 < 0) console::Write(Text<80>::Repeat(' ', -d1));
  console::Write(conclusion);
  while (console::WhereY() == 3) console::WriteChar(' ');
  console::FullWindow();
}

RuleKind RuleTableData::KindAt(int position) const {
  return position >= 1 && position <= ruleCount ? kind[static_cast<size_t>(position)]
                                                : RuleKind::None;
}

const RulePlace& RuleTableData::PlaceAt(int position) const {
  return position >= 1 && position <= ruleCount ? place[static_cast<size_t>(position)] : kNoPlace;
}

int RuleTableData::PositionOf(RuleKind k) const {
  for (int p = 1; p <= ruleCount; ++p)
    if (kind[static_cast<size_t>(p)] == k) return p;
  return 0;
}

}  // namespace menu
