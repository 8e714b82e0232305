// Validity for the search: truth tables over the request's letters, abstraction of a formula to
// the letter "@", and the whole-subformula test.
//
// Every letter of a request (those of the goal, and "@") has a place; a truth table holds the
// formula's value under every assignment, 64 assignments a word, the first six letters running
// inside a word. With up to twelve letters each formula keeps its table and an antecedent its
// conjunction; with more, a validity is worked out word by word, stopping at the first word that
// falsifies, and remembered. Tables are built on the formulas' structure, which reads "¬", "&",
// "v", "»" with the same binding and grouping as the truth-table check of the sequent texts.
#include <cstring>

#include "base/cp437.hpp"
#include "reasoning/sequent_parts.hpp"

namespace reasoning {
namespace {

// Conjunction tables of antecedents are kept only while they are this small.
constexpr int kMaxKeptAntecedentWords = 8;

bool IsTwoPlace(Byte c) {
  return c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies;
}

// The values of letter number i in the w-th word of a table.
std::uint64_t LetterWord(int i, int w) {
  static constexpr std::uint64_t kInWord[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                               0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                               0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
  if (i < 6) return kInWord[i];
  return (w >> (i - 6)) & 1 ? ~0ull : 0ull;
}

std::uint64_t AtomWord(const SequentParts& parts, Byte letter, int w) {
  const int bit = LetterBit(letter);
  const int index = bit >= 0 ? parts.letterIndex[bit] : -1;
  return index >= 0 ? LetterWord(index, w) : 0;
}

// Word w of a formula's table, worked out on its structure.
std::uint64_t WordOf(const SequentParts& parts, FormulaId f, int w) {
  const FormulaParts& s = parts.formulas[parts.formulas[f].stripped];
  switch (s.main) {
    case cp437::kAnd:
      return WordOf(parts, s.left, w) & WordOf(parts, s.right, w);
    case cp437::kOr:
      return WordOf(parts, s.left, w) | WordOf(parts, s.right, w);
    case cp437::kImplies:
      return ~WordOf(parts, s.left, w) | WordOf(parts, s.right, w);
    case cp437::kNot:
      return ~WordOf(parts, s.right, w);
    default:
      return AtomWord(parts, s.main, w);
  }
}

// The kept table of a formula: its offset in tableWords.
std::uint32_t TableOf(SequentParts& parts, FormulaId f) {
  if (parts.formulas[f].table != kNotYet) return parts.formulas[f].table;
  const FormulaId s = parts.formulas[f].stripped;
  const Byte main = parts.formulas[s].main;
  std::uint32_t l = 0, r = 0;
  if (IsTwoPlace(main)) l = TableOf(parts, parts.formulas[s].left);
  if (IsTwoPlace(main) || main == cp437::kNot) r = TableOf(parts, parts.formulas[s].right);
  const int words = parts.wordsPerTable;
  const std::uint32_t at = static_cast<std::uint32_t>(parts.tableWords.size());
  parts.tableWords.resize(parts.tableWords.size() + static_cast<size_t>(words));
  std::uint64_t* out = parts.tableWords.data() + at;
  const std::uint64_t* a = parts.tableWords.data() + l;
  const std::uint64_t* b = parts.tableWords.data() + r;
  const bool connective = IsTwoPlace(main) || main == cp437::kNot;
  for (int w = 0; w < words; ++w)
    out[w] = connective ? ConnectiveWord(main, a[w], b[w]) : AtomWord(parts, main, w);
  parts.formulas[f].table = at;
  parts.formulas[s].table = at;
  return at;
}

// The conjunction of an antecedent's formulas into out (all true for the empty list).
void ConjunctionOf(SequentParts& parts, AntecedentId a, std::uint64_t* out) {
  const int words = parts.wordsPerTable;
  if (parts.antecedents[a].table != kNotYet) {
    std::memcpy(out, parts.tableWords.data() + parts.antecedents[a].table,
                sizeof(std::uint64_t) * static_cast<size_t>(words));
    return;
  }
  for (int w = 0; w < words; ++w) out[w] = ~0ull;
  const int count = parts.antecedents[a].count;
  for (int k = 0; k < count; ++k) {
    const std::uint32_t t = TableOf(parts, parts.antecedents[a].entries[k]);
    for (int w = 0; w < words; ++w) out[w] &= parts.tableWords[t + static_cast<size_t>(w)];
  }
  if (words <= kMaxKeptAntecedentWords) {
    parts.antecedents[a].table = static_cast<std::uint32_t>(parts.tableWords.size());
    parts.tableWords.insert(parts.tableWords.end(), out, out + words);
  }
}

// Validity without kept tables, word by word, remembered per sequent.
bool ValidWordByWord(SequentParts& parts, AntecedentId a, FormulaId succedent) {
  const std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | succedent;
  const std::uint32_t h = static_cast<std::uint32_t>(MixBits(key));
  std::size_t slot;
  const std::uint32_t found = parts.validityTable.Find(
      h, [&](std::uint32_t i) { return parts.validities[i].key == key; }, slot);
  if (found != NumberTable::kFree) return parts.validities[found].value != 0;
  bool valid = true;
  const AntecedentParts& list = parts.antecedents[a];
  for (int w = 0; w < parts.wordsPerTable && valid; ++w) {
    std::uint64_t all = ~0ull;
    for (int k = 0; k < list.count; ++k) all &= WordOf(parts, list.entries[k], w);
    valid = (all & ~WordOf(parts, succedent, w)) == 0;
  }
  const std::uint32_t id = static_cast<std::uint32_t>(parts.validities.size());
  parts.validities.push_back({key, valid ? 1u : 0u});
  parts.validityTable.Insert(h, id, slot, [&parts](std::uint32_t i) {
    return static_cast<std::uint32_t>(MixBits(parts.validities[i].key));
  });
  return valid;
}

// The entry with every whole occurrence of f made "@".
FormulaId Abstract(SequentParts& parts, FormulaId f, FormulaId e) {
  if (parts.formulas[f].length > parts.formulas[e].length) return e;
  const std::uint64_t key = (static_cast<std::uint64_t>(f) << 32) | e;
  const std::uint32_t h = static_cast<std::uint32_t>(MixBits(key));
  std::size_t slot;
  const std::uint32_t found = parts.abstractionTable.Find(
      h, [&](std::uint32_t i) { return parts.abstractions[i].key == key; }, slot);
  if (found != NumberTable::kFree) return parts.abstractions[found].value;

  const Text<80> pattern(TextOf(parts, f));
  Text<80> s(TextOf(parts, e));
  bool changed = false;
  for (int p = s.Pos(pattern); p != 0; p = s.Pos(pattern, p + 1)) {
    if (!IsWholeSubformulaAt(parts, f, s, p)) continue;
    s.Delete(p, pattern.Length());
    s.Insert('@', p);
    changed = true;
  }
  const FormulaId result = changed ? InternFormula(parts, {reinterpret_cast<const char*>(s.Data()),
                                                           static_cast<size_t>(s.Length())})
                                   : e;
  const std::uint32_t id = static_cast<std::uint32_t>(parts.abstractions.size());
  parts.abstractions.push_back({key, result});
  parts.abstractionTable.Insert(h, id, slot, [&parts](std::uint32_t i) {
    return static_cast<std::uint32_t>(MixBits(parts.abstractions[i].key));
  });
  return result;
}

}  // namespace

bool Entails(SequentParts& parts, AntecedentId a, FormulaId succedent) {
  if (!parts.keepTables) return ValidWordByWord(parts, a, succedent);
  const int words = parts.wordsPerTable;
  std::uint64_t conjunction[64];
  ConjunctionOf(parts, a, conjunction);
  const std::uint32_t t = TableOf(parts, succedent);
  for (int w = 0; w < words; ++w)
    if (conjunction[w] & ~parts.tableWords[t + static_cast<size_t>(w)]) return false;
  return true;
}

int NecessaryFormulaCount(SequentParts& parts, AntecedentId a, FormulaId succedent) {
  const int count = parts.antecedents[a].count;
  if (count == 0 || !parts.keepTables) return 0;
  constexpr int kMost = 64;
  if (count > kMost) return 0;
  std::uint32_t canonical[kMost], table[kMost];
  bool repeated = false;
  for (int i = 0; i < count; ++i) {
    const FormulaId e = parts.antecedents[a].entries[i];
    canonical[i] = CanonicalOf(parts, e);
    table[i] = TableOf(parts, e);
    for (int j = 0; j < i && !repeated; ++j) repeated = canonical[j] == canonical[i];
  }
  const std::uint32_t goal = TableOf(parts, succedent);
  const std::uint64_t* words = parts.tableWords.data();
  const int n = parts.wordsPerTable;
  int necessary = 0;
  if (!repeated) {
    // Each formula once: the others' conjunction is what comes before it and what comes after.
    std::uint64_t after[kMost + 1];
    bool found[kMost] = {};
    for (int w = 0; w < n; ++w) {
      after[count] = ~0ull;
      for (int i = count - 1; i >= 0; --i)
        after[i] = after[i + 1] & words[table[i] + static_cast<size_t>(w)];
      const std::uint64_t notGoal = ~words[goal + static_cast<size_t>(w)];
      std::uint64_t before = ~0ull;
      for (int i = 0; i < count; ++i) {
        if (!found[i] && (before & after[i + 1] & notGoal) != 0) found[i] = true;
        before &= words[table[i] + static_cast<size_t>(w)];
      }
    }
    for (int i = 0; i < count; ++i) necessary += found[i] ? 1 : 0;
    return necessary;
  }
  for (int i = 0; i < count; ++i) {
    bool seen = false;
    for (int j = 0; j < i && !seen; ++j) seen = canonical[j] == canonical[i];
    if (seen) continue;
    for (int w = 0; w < n; ++w) {
      std::uint64_t others = ~0ull;
      for (int j = 0; j < count; ++j)
        if (canonical[j] != canonical[i]) others &= words[table[j] + static_cast<size_t>(w)];
      if (others & ~words[goal + static_cast<size_t>(w)]) {
        ++necessary;
        break;
      }
    }
  }
  return necessary;
}

bool AbstractionBreaksValidity(SequentParts& parts, FormulaId f, AntecedentId a,
                               FormulaId succedent) {
  // An occurrence never spans a comma or the turnstile, and the neighbours of every antecedent
  // formula and of the succedent are boundaries: each formula is abstracted on its own.
  const FormulaId* entries = parts.antecedents[a].entries;
  const int count = parts.antecedents[a].count;
  if (!parts.keepTables) {
    AntecedentId abstracted = kEmptyAntecedent;
    for (int k = 0; k < count; ++k)
      abstracted = Extend(parts, abstracted, Abstract(parts, f, entries[k]));
    return !ValidWordByWord(parts, abstracted, Abstract(parts, f, succedent));
  }
  const int words = parts.wordsPerTable;
  std::uint64_t all[64];
  for (int w = 0; w < words; ++w) all[w] = ~0ull;
  for (int k = 0; k < count; ++k) {
    const std::uint32_t t = TableOf(parts, Abstract(parts, f, entries[k]));
    for (int w = 0; w < words; ++w) all[w] &= parts.tableWords[t + static_cast<size_t>(w)];
  }
  const std::uint32_t t = TableOf(parts, Abstract(parts, f, succedent));
  for (int w = 0; w < words; ++w)
    if (all[w] & ~parts.tableWords[t + static_cast<size_t>(w)]) return true;
  return false;
}

bool IsWholeSubformulaAt(const SequentParts& parts, FormulaId f, const Text<80>& s, int p) {
  const Byte m = parts.formulas[f].main;
  if (m == cp437::kNot) return true;
  auto boundary = [m](Byte c) {
    if (c == '(' || c == ')' || c == '[' || c == ']' || c == ',' || c == cp437::kTurnstile)
      return true;
    if (m == cp437::kAnd) return c == cp437::kOr || c == cp437::kImplies;
    if (m == cp437::kOr) return c == cp437::kImplies;
    return false;
  };
  if (p > 1 && !boundary(s[p - 1])) return false;
  const int end = p + parts.formulas[f].length - 1;
  if (end == s.Length()) return true;
  return boundary(s[end + 1]) || s[end + 1] == m;
}

}  // namespace reasoning
