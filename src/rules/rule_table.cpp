// The rule table: cutting the rule texts into schemata, and drawing each rule in the rule area.
#include "rules/rule_table.hpp"

#include <algorithm>
#include <string_view>

#include "base/cp437.hpp"
#include "console/screen.hpp"
#include "formula/text_ops.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace rules {

RuleTableData RuleTable;

namespace {

using base::Byte;
using tree::ProofNode;

// One rule slot: the conclusion record and its two premise records.
struct RuleSlot {
  ProofNode conclusion;
  ProofNode premise[2];
};

std::array<RuleSlot, kRuleSlots + 1> slots;  // positions 1 to 20
const RuleSchema kNoSchema{};

// The three lines of a block of rules, or of a piece appended to the second block: premises,
// bars ending in the rule names, conclusions. Written as they stand on the screen, with "G" for
// the first formula list, "D" for the second, ">" for the turnstile and "7" for negation; the
// other symbols are written in UTF-8 here and become their code page 437 bytes when read.
struct RuleLines {
  std::string_view premises;
  std::string_view bars;
  std::string_view conclusions;
};

// clang-format off
// The first block: the rules of the connectives.
constexpr RuleLines kFirstBlock = {
    "G>A; G>B  G,A,B>C   G>A    G>B   G,A>C; G,B>C  G,A>B  G>A; G>A»B  G,A>B; G,A>7B",
    "══════>&  ═════&>  ═══>v  ═══>v  ══════════v>  ═══>»  ════════»-  ═══════════>7",
    " G>A&B    G,A&B>C  G>AvB  G>AvB    G,AvB>C     G>A»B     G>B          G>7A     "};
// The second block starts with double negation; the pieces below are added to it.
constexpr RuleLines kSecondBlock = {
    "G>77A",
    "═══7-",
    " G>A "};
// Added at levels 1 and 2.
constexpr RuleLines kQuantifierPieces = {
    "   G>A   G,At>B   G>At    G,A>B ",
    "  ═══>Å  ═════Å>  ═══>É  ═════É>",
    "  G>ÅxA  G,ÅxA>B  G>ÉxA  G,ÉxA>B"};
// Added at level 2.
constexpr RuleLines kEqualityPieces = {
    "  G>A[a]; G>a=b",
    "  ═══════════R=",
    "      G>A[b]   "};
// Always added, last: weakening and exchange.
constexpr RuleLines kStructuralPieces = {
    "   G>A   G,D,A>C",
    "  ═══S+  ══════S~",
    "  G,B>A  G,A,D>C"};
// clang-format on

Text<80> Stored(std::string_view utf8) {
  return Text<80>(cp437::FromUtf8(utf8));
}

void AppendPiece(Text<80> (&lines)[3], const RuleLines& piece) {
  lines[0] += Stored(piece.premises);
  lines[1] += Stored(piece.bars);
  lines[2] += Stored(piece.conclusions);
}

bool KeptInRuleText(Byte c) {
  static const Text<40> kept = Text<40>("()[],&;=~+- ") + cp437::kVertical + cp437::kTurnstile +
                               cp437::kImplies + cp437::kForAll + cp437::kExists + cp437::kBar;
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || kept.Contains(c);
}

// The working lines (premises, bars, conclusions) of a level: the first block in columns 1 to
// 80, a blank, the second block with the level's pieces from column 82, two blanks.
bool BuildWorkingLines(int level, Text<255> (&working)[3]) {
  Text<80> first[3] = {Stored(kFirstBlock.premises), Stored(kFirstBlock.bars),
                       Stored(kFirstBlock.conclusions)};
  Text<80> second[3] = {Stored(kSecondBlock.premises), Stored(kSecondBlock.bars),
                        Stored(kSecondBlock.conclusions)};
  if (level >= 1) AppendPiece(second, kQuantifierPieces);
  if (level >= 2) AppendPiece(second, kEqualityPieces);
  AppendPiece(second, kStructuralPieces);
  const int padding = 80 - first[0].Length();
  bool ok = true;
  for (int role = 0; role < 3; ++role) {
    Text<255> line = first[role] + Text<80>::Repeat(' ', padding);
    working[role] = TranslateRuleText(line, ok);
    if (!ok) return false;
    working[role] += TranslateRuleText(" " + second[role] + "  ", ok);
    if (!ok) return false;
  }
  return true;
}

void DeleteFront(Text<255> (&working)[3], int count) {
  for (Text<255>& line : working) line.Delete(1, count);
}

// Cuts the working lines into the schemata of positions 1, 2, ...; returns the rule count.
int CutRules(Text<255> (&working)[3]) {
  Text<255>& p = working[0];
  Text<255>& b = working[1];
  Text<255>& c = working[2];
  int consumed = 0;
  int n = 0;
  while (b.Contains(cp437::kBar) && n < kRuleSlots) {
    ++n;
    while (b.First() == ' ') {
      DeleteFront(working, 1);
      ++consumed;
    }
    int w = b.Pos(' ') - 1;
    if (w < 0) w = b.Length();
    ProofNode& conclusion = *RuleTable.schema[n];
    conclusion.text = formula::RemoveBlanks(c.Left(w));
    conclusion.ruleName = b.Copy(w - 1, 2);
    conclusion.path = Text<40>();
    const int conclusionPos = c.Pos(conclusion.text.First());
    conclusion.column = static_cast<std::int16_t>(conclusionPos + consumed - consumed / 80);
    Text<255> q = p.Left(w) + ";";
    int k = 0;
    // Only two premise records exist per slot: a third premise of a column is not stored.
    while (q.Pos(';') > 1 && k < 2) {
      ++k;
      ProofNode& premise = *conclusion.premises[k];
      const int end = q.Pos(';');
      premise.text = formula::RemoveBlanks(q.Left(end - 1));
      premise.premiseCount = 0;
      premise.premises[1] = nullptr;
      premise.parent = &conclusion;
      premise.path = Text<40>::Of(static_cast<Byte>('0' + k));
      premise.column = static_cast<std::int16_t>(q.Pos(premise.text.First()) - conclusionPos);
      for (int i = 1; i <= end; ++i) q.Set(i, ' ');
    }
    conclusion.premiseCount = static_cast<std::int16_t>(k);
    consumed += w;
    DeleteFront(working, w);
  }
  return n;
}

}  // namespace

void ReserveRuleSlots() {
  for (int i = 1; i <= kRuleSlots; ++i) {
    RuleSlot& slot = slots[i];
    slot.conclusion.premises[1] = &slot.premise[0];
    slot.conclusion.premises[2] = &slot.premise[1];
    RuleTable.schema[i] = &slot.conclusion;
  }
}

Text<255> TranslateRuleText(const Text<255>& text, bool& ok) {
  Text<255> out;
  for (int i = 1; i <= text.Length(); ++i) {
    const Byte c = text[i];
    switch (c) {
      case '>':
        out.Append(cp437::kTurnstile);
        break;
      case '7':
        out.Append(cp437::kNot);
        break;
      case 'G':
        out.Append(cp437::kGamma);
        break;
      case 'D':
        out.Append(cp437::kDelta);
        break;
      case 'V':
        out.Append(cp437::kOr);
        break;
      default:
        if (!KeptInRuleText(c)) {
          console::Write("Reeglites symbol ");
          console::WriteChar(c);
          ui::ReadKeyPair();
          ok = false;
          return out;
        }
        out.Append(c);
    }
  }
  return out;
}

bool BuildRuleTable(int level) {
  if (!RuleTable.schema[1]) ReserveRuleSlots();
  Text<255> working[3];
  if (!BuildWorkingLines(level, working)) return false;
  const int n = CutRules(working);
  RuleTable.ruleCount = n;
  for (int i = 1; i <= kRuleSlots; ++i) RuleTable.kind[i] = static_cast<RuleKind>(i);
  if (n >= 1) RuleTable.kind[n] = RuleKind::Exchange;
  if (n >= 2) RuleTable.kind[n - 1] = RuleKind::Weakening;
  ui::ClearRows(ui::RuleTableTop, ui::RuleTableTop + ui::RuleTableHeight - 1, ui::kLightGrey);
  for (int i = 1; i <= n; ++i) DrawRule(i, ui::kLightGrey);
  return true;
}

void DrawRule(int position, int background) {
  if (position < 1 || position > RuleTable.ruleCount) return;
  const RuleSchema& rule = *RuleTable.schema[position];
  const int count = std::min<int>(rule.premiseCount, 2);
  if (count < 1) return;
  const ProofNode& first = *rule.premises[1];
  const ProofNode& last = *rule.premises[count];
  const int code = rule.column;
  const int d1 = first.column;
  console::TextColor(ui::kBlack);
  console::TextBackground(background);
  const int top = ui::RuleTableTop + 4 * (code / 80);
  const int left = code % 80 + std::min(d1, 0);
  const int right =
      std::max(rule.text.Length() + code - 1, last.column + code + last.text.Length() - 1) % 80;
  if (left < 1 || right < left) return;
  console::Window(left, top, right, top + 3);
  if (d1 > 0) console::Write(Text<80>::Repeat(' ', d1));
  for (int k = 1; k <= count; ++k) {
    if (k > 1) console::Write("; ");
    console::Write(rule.premises[k]->text);
  }
  while (console::WhereY() == 1) console::WriteChar(' ');
  console::Write(Text<80>::Repeat(cp437::kBar, right - left - 1));
  console::Write(rule.ruleName);
  if (d1 < 0) console::Write(Text<80>::Repeat(' ', -d1));
  console::Write(rule.text);
  while (console::WhereY() == 3) console::WriteChar(' ');
  console::FullWindow();
}

int RuleCount() {
  return RuleTable.ruleCount;
}

const RuleSchema& SchemaAt(int position) {
  if (position < 1 || position > RuleTable.ruleCount || !RuleTable.schema[position])
    return kNoSchema;
  return *RuleTable.schema[position];
}

RuleKind KindAt(int position) {
  return position >= 1 && position <= RuleTable.ruleCount ? RuleTable.kind[position]
                                                          : RuleKind::None;
}

const RuleSchema& SchemaOfKind(RuleKind kind) {
  for (int i = 1; i <= RuleTable.ruleCount; ++i)
    if (RuleTable.kind[i] == kind) return SchemaAt(i);
  return kNoSchema;
}

void ResetRuleTableState() {
  for (RuleSlot& slot : slots) slot = RuleSlot{};
  RuleTable = RuleTableData{};
}

}  // namespace rules
