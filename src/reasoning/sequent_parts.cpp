#include "reasoning/sequent_parts.hpp"

#include <cstring>

#include "console/cp437.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/truth_table.hpp"

namespace reasoning {
namespace {

constexpr std::uint32_t kFreeSlot = 0xFFFFFFFF;
// Tables beyond 2^12 assignments (64 words) would cost more than reading the texts.
constexpr int kMaxTableLetters = 12;
// Conjunction tables of antecedents are kept only while they are this small.
constexpr int kMaxKeptAntecedentWords = 8;

std::uint32_t HashBytes(const Byte* p, int n) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(n);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h);
}

std::uint64_t Mix(std::uint64_t k) {
  k ^= k >> 33;
  k *= 0xFF51AFD7ED558CCDull;
  k ^= k >> 33;
  k *= 0xC4CEB9FE1A85EC53ull;
  k ^= k >> 33;
  return k;
}

// Grows an open-addressed slot array to twice its size, placing every number again.
template <typename HashOf>
void Grow(std::pmr::vector<std::uint32_t>& slots, HashOf hashOf) {
  std::pmr::vector<std::uint32_t> bigger(slots.size() * 2, kFreeSlot, slots.get_allocator());
  const std::size_t mask = bigger.size() - 1;
  for (std::uint32_t id : slots) {
    if (id == kFreeSlot) continue;
    std::size_t i = hashOf(id) & mask;
    while (bigger[i] != kFreeSlot) i = (i + 1) & mask;
    bigger[i] = id;
  }
  slots.swap(bigger);
}

int LetterBit(Byte c) {
  if (c == '@') return 0;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  return -1;
}

bool IsTwoPlace(Byte c) {
  return c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies;
}

// The position of the main connective, as formula::MainConnectivePos reads it, or 0 for a text
// that is not a formula (never met here: every text the search makes is a formula).
int MainPos(const Byte* t, int n) {
  if (n == 1) return 1;
  int lastImplies = 0, lastOr = 0, lastAnd = 0, depth = 0;
  for (int i = 1; i <= n; ++i) {
    const Byte c = t[i - 1];
    int here = depth;
    if (c == '(') here = ++depth;
    if (c == ')') --depth;
    if (here != 0 || i == 1 || i == n) continue;
    if (c == cp437::kImplies) lastImplies = i;
    if (c == cp437::kOr) lastOr = i;
    if (c == cp437::kAnd) lastAnd = i;
  }
  if (lastImplies) return lastImplies;
  if (lastOr) return lastOr;
  if (lastAnd) return lastAnd;
  const Byte first = t[0];
  if (first == cp437::kNot || (first >= 'A' && first <= 'Z') || first == '@') return 1;
  return 0;
}

std::string_view View(const Text<80>& t) {
  return {reinterpret_cast<const char*>(t.Data()), static_cast<size_t>(t.Length())};
}

}  // namespace

SequentParts::SequentParts(std::pmr::memory_resource* regionResource,
                           std::pmr::memory_resource* tables)
    : region(regionResource),
      formulas(tables),
      formulaSlots(1024, kFreeSlot, tables),
      antecedents(tables),
      antecedentSlots(1024, kFreeSlot, tables),
      canonicals(tables),
      canonicalSlots(1024, kFreeSlot, tables),
      walks(tables),
      tableWords(tables),
      abstractions(1024, Abstraction{0, 0}, tables),
      textValidity(tables),
      textValiditySlots(256, kFreeSlot, tables) {
  formulas.emplace_back();     // the empty text
  antecedents.emplace_back();  // the empty list
}

void UseLettersOf(SequentParts& parts, const Text<80>& goal) {
  std::uint32_t seen = 1;  // "@"
  for (int i = 1; i <= goal.Length(); ++i) {
    const int bit = LetterBit(goal[i]);
    if (bit >= 0) seen |= 1u << bit;
  }
  parts.letterCount = 0;
  for (int bit = 0; bit < 27; ++bit) {
    parts.letterIndex[bit] = -1;
    if (seen & (1u << bit)) parts.letterIndex[bit] = static_cast<std::int8_t>(parts.letterCount++);
  }
  const int letters = parts.letterCount < 6 ? 6 : parts.letterCount;
  parts.useTables = letters <= kMaxTableLetters;
  parts.wordsPerTable = parts.useTables ? 1 << (letters - 6) : 0;
}

std::uint32_t FindFormula(const SequentParts& parts, std::string_view text) {
  const Byte* p = reinterpret_cast<const Byte*>(text.data());
  const int n = static_cast<int>(text.size());
  const std::uint32_t h = HashBytes(p, n);
  const std::size_t mask = parts.formulaSlots.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const std::uint32_t id = parts.formulaSlots[i];
    if (id == kFreeSlot) return kNotYet;
    const FormulaParts& f = parts.formulas[id];
    if (f.hash == h && f.length == n && std::memcmp(f.text, p, static_cast<size_t>(n)) == 0)
      return id;
  }
}

FormulaId InternFormula(SequentParts& parts, std::string_view text) {
  if (text.empty()) return kEmptyFormula;
  const std::uint32_t found = FindFormula(parts, text);
  if (found != kNotYet) return found;

  const int n = static_cast<int>(text.size());
  Byte* copy = static_cast<Byte*>(parts.region->allocate(static_cast<size_t>(n), 1));
  std::memcpy(copy, text.data(), static_cast<size_t>(n));
  const FormulaId id = static_cast<FormulaId>(parts.formulas.size());
  FormulaParts f;
  f.text = copy;
  f.length = n;
  f.hash = HashBytes(copy, n);
  for (int i = 0; i < n; ++i) {
    const int bit = LetterBit(copy[i]);
    if (bit >= 0) f.letters |= 1u << bit;
  }
  parts.formulas.push_back(f);
  if ((parts.formulas.size() - 1) * 2 >= parts.formulaSlots.size())
    Grow(parts.formulaSlots, [&parts](std::uint32_t i) { return parts.formulas[i].hash; });
  {
    const std::size_t mask = parts.formulaSlots.size() - 1;
    std::size_t i = f.hash & mask;
    while (parts.formulaSlots[i] != kFreeSlot) i = (i + 1) & mask;
    parts.formulaSlots[i] = id;
  }

  // Take it apart: the stripped text, and the texts on either side of its main connective.
  Text<80> stripped(text);
  formula::StripOuterParens(stripped);
  FormulaId strippedId = id;
  if (stripped.Length() != n) strippedId = InternFormula(parts, View(stripped));
  Byte main = 0;
  FormulaId left = kEmptyFormula, right = kEmptyFormula;
  if (strippedId != id) {
    main = parts.formulas[strippedId].main;
    left = parts.formulas[strippedId].left;
    right = parts.formulas[strippedId].right;
  } else {
    const int p = MainPos(copy, n);
    if (p > 0) {
      main = copy[p - 1];
      if (IsTwoPlace(main) && p > 1) {
        left = InternFormula(parts, text.substr(0, static_cast<size_t>(p - 1)));
        right = InternFormula(parts, text.substr(static_cast<size_t>(p)));
      } else if (main == cp437::kNot) {
        right = InternFormula(parts, text.substr(1));
      }
    }
  }
  FormulaParts& g = parts.formulas[id];
  g.stripped = strippedId;
  g.main = main;
  g.left = left;
  g.right = right;
  return id;
}

AntecedentId Extend(SequentParts& parts, AntecedentId prefix, FormulaId entry) {
  auto hashOf = [](AntecedentId p, FormulaId e) {
    return static_cast<std::uint32_t>(Mix((static_cast<std::uint64_t>(p) << 32) | e));
  };
  const std::uint32_t h = hashOf(prefix, entry);
  {
    const std::size_t mask = parts.antecedentSlots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const std::uint32_t id = parts.antecedentSlots[i];
      if (id == kFreeSlot) break;
      const AntecedentParts& a = parts.antecedents[id];
      if (a.prefix == prefix && a.last == entry) return id;
    }
  }
  const AntecedentParts& p = parts.antecedents[prefix];
  AntecedentParts a;
  a.prefix = prefix;
  a.last = entry;
  a.count = p.count + 1;
  FormulaId* entries = static_cast<FormulaId*>(
      parts.region->allocate(sizeof(FormulaId) * static_cast<size_t>(a.count), alignof(FormulaId)));
  for (int i = 0; i < p.count; ++i) entries[i] = p.entries[i];
  entries[p.count] = entry;
  a.entries = entries;
  a.textLength = p.textLength + (p.count > 0 ? 1 : 0) + parts.formulas[entry].length;
  a.entryMask = p.entryMask | (1ull << (Mix(entry) >> 58));
  a.letters = p.letters | parts.formulas[entry].letters;
  const AntecedentId id = static_cast<AntecedentId>(parts.antecedents.size());
  parts.antecedents.push_back(a);
  if ((parts.antecedents.size() - 1) * 2 >= parts.antecedentSlots.size())
    Grow(parts.antecedentSlots, [&parts, hashOf](std::uint32_t i) {
      return hashOf(parts.antecedents[i].prefix, parts.antecedents[i].last);
    });
  const std::size_t mask = parts.antecedentSlots.size() - 1;
  std::size_t i = h & mask;
  while (parts.antecedentSlots[i] != kFreeSlot) i = (i + 1) & mask;
  parts.antecedentSlots[i] = id;
  return id;
}

AntecedentId InternAntecedent(SequentParts& parts, std::string_view text) {
  AntecedentId a = kEmptyAntecedent;
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ',';
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c == ',' && depth == 0) {
      a = Extend(parts, a, InternFormula(parts, text.substr(start, i - start)));
      start = i + 1;
    }
  }
  return text.empty() ? kEmptyAntecedent : a;
}

AntecedentId MoveToEnd(SequentParts& parts, AntecedentId a, int i) {
  const AntecedentParts& list = parts.antecedents[a];
  const FormulaId* entries = list.entries;
  const int count = list.count;
  AntecedentId out = kEmptyAntecedent;
  for (int k = 0; k < count; ++k)
    if (k != i) out = Extend(parts, out, entries[k]);
  return Extend(parts, out, entries[i]);
}

Text<80> SequentText(const SequentParts& parts, AntecedentId a, FormulaId succedent) {
  Text<80> t;
  const AntecedentParts& list = parts.antecedents[a];
  for (int k = 0; k < list.count; ++k) {
    if (k > 0) t.Append(',');
    t.Append(TextOf(parts, list.entries[k]));
  }
  t.Append(cp437::kTurnstile);
  t.Append(TextOf(parts, succedent));
  return t;
}

std::uint32_t CanonicalOf(SequentParts& parts, FormulaId f) {
  if (parts.formulas[f].canonical != kNotYet) return parts.formulas[f].canonical;
  const FormulaId s = parts.formulas[f].stripped;
  const Byte main = parts.formulas[s].main;
  SequentParts::CanonicalKey key{main, kNotYet, kNotYet};
  if (IsTwoPlace(main)) {
    key.left = CanonicalOf(parts, parts.formulas[s].left);
    key.right = CanonicalOf(parts, parts.formulas[s].right);
  } else if (main == cp437::kNot) {
    key.right = CanonicalOf(parts, parts.formulas[s].right);
  }
  const std::uint32_t h =
      static_cast<std::uint32_t>(Mix((static_cast<std::uint64_t>(key.main) << 56) ^
                                     (static_cast<std::uint64_t>(key.left) << 28) ^ key.right));
  auto hashOf = [&parts](std::uint32_t i) {
    const SequentParts::CanonicalKey& k = parts.canonicals[i];
    return static_cast<std::uint32_t>(Mix((static_cast<std::uint64_t>(k.main) << 56) ^
                                          (static_cast<std::uint64_t>(k.left) << 28) ^ k.right));
  };
  std::size_t mask = parts.canonicalSlots.size() - 1;
  std::size_t i = h & mask;
  std::uint32_t id = kFreeSlot;
  for (;; i = (i + 1) & mask) {
    const std::uint32_t c = parts.canonicalSlots[i];
    if (c == kFreeSlot) break;
    const SequentParts::CanonicalKey& k = parts.canonicals[c];
    if (k.main == key.main && k.left == key.left && k.right == key.right) {
      id = c;
      break;
    }
  }
  if (id == kFreeSlot) {
    id = static_cast<std::uint32_t>(parts.canonicals.size());
    parts.canonicals.push_back(key);
    if (parts.canonicals.size() * 2 >= parts.canonicalSlots.size()) {
      Grow(parts.canonicalSlots, hashOf);
      mask = parts.canonicalSlots.size() - 1;
      i = h & mask;
      while (parts.canonicalSlots[i] != kFreeSlot) i = (i + 1) & mask;
    }
    parts.canonicalSlots[i] = id;
  }
  parts.formulas[f].canonical = id;
  parts.formulas[s].canonical = id;
  return id;
}

FormulaId Trimmed(SequentParts& parts, FormulaId f) {
  if (parts.formulas[f].trimmed != kNotYet) return parts.formulas[f].trimmed;
  FormulaId t = parts.formulas[f].stripped;
  if (parts.formulas[t].main == cp437::kNot) t = parts.formulas[parts.formulas[t].right].stripped;
  parts.formulas[f].trimmed = t;
  return t;
}

FormulaId Parenthesized(SequentParts& parts, FormulaId f) {
  Text<80> t = Text<80>::Of('(');
  t.Append(TextOf(parts, f));
  t.Append(')');
  return InternFormula(parts, View(t));
}

FormulaId NegatedForPremise(SequentParts& parts, FormulaId f) {
  if (parts.formulas[f].negatedForPremise != kNotYet) return parts.formulas[f].negatedForPremise;
  Text<80> t = Text<80>::Of(cp437::kNot);
  const bool group = IsTwoPlace(parts.formulas[f].main);
  if (group) t.Append('(');
  t.Append(TextOf(parts, f));
  if (group) t.Append(')');
  const FormulaId id = InternFormula(parts, View(t));
  parts.formulas[f].negatedForPremise = id;
  return id;
}

FormulaId DoubleNegatedForPremise(SequentParts& parts, FormulaId f) {
  if (parts.formulas[f].doubleNegatedForPremise != kNotYet)
    return parts.formulas[f].doubleNegatedForPremise;
  Text<80> t = Text<80>::Of(cp437::kNot);
  t.Append(cp437::kNot);
  const bool group = IsTwoPlace(parts.formulas[f].main);
  if (group) t.Append('(');
  t.Append(TextOf(parts, f));
  if (group) t.Append(')');
  const FormulaId id = InternFormula(parts, View(t));
  parts.formulas[f].doubleNegatedForPremise = id;
  return id;
}

FormulaId ExcludedMiddleOf(SequentParts& parts, Byte letter) {
  const int bit = LetterBit(letter);
  if (parts.excludedMiddleOf[bit] != kEmptyFormula) return parts.excludedMiddleOf[bit];
  Text<80> t = Text<80>::Of(letter);
  t.Append(cp437::kOr);
  t.Append(cp437::kNot);
  t.Append(letter);
  parts.excludedMiddleOf[bit] = InternFormula(parts, View(t));
  return parts.excludedMiddleOf[bit];
}

bool IsExcludedMiddle(SequentParts& parts, FormulaId succedent) {
  FormulaParts& f = parts.formulas[succedent];
  if (f.excludedMiddle >= 0) return f.excludedMiddle == 1;
  bool closed = false;
  const FormulaParts& d = parts.formulas[f.stripped];
  if (d.main == cp437::kOr) {
    // The negation must take the whole right disjunct: A&Bv¬A&B is (A&B)v(¬A&B).
    const FormulaParts& r = parts.formulas[d.right];
    closed = r.length > 0 && r.text[0] == cp437::kNot && r.main == cp437::kNot &&
             parts.formulas[r.right].stripped == d.left;
  }
  parts.formulas[succedent].excludedMiddle = closed ? 1 : 0;
  return closed;
}

Byte ContradictionOf(SequentParts& parts, AntecedentId a) {
  if (parts.antecedents[a].contradiction >= 0)
    return static_cast<Byte>(parts.antecedents[a].contradiction);
  const AntecedentParts& list = parts.antecedents[a];
  Byte found = 0;
  for (int i = 0; i + 1 < list.count && found == 0; ++i) {
    const FormulaParts& e = parts.formulas[list.entries[i]];
    Byte partner[2];
    int partnerLength = 0;
    Byte letter = 0;
    if (e.length == 1) {
      partner[0] = cp437::kNot;
      partner[1] = e.text[0];
      partnerLength = 2;
      letter = e.text[0];
    } else if (e.length == 2 && e.text[0] == cp437::kNot) {
      partner[0] = e.text[1];
      partnerLength = 1;
      letter = e.text[1];
    } else {
      continue;
    }
    const std::uint32_t p = FindFormula(
        parts, {reinterpret_cast<const char*>(partner), static_cast<size_t>(partnerLength)});
    if (p == kNotYet) continue;
    for (int j = i + 1; j < list.count; ++j)
      if (list.entries[j] == p) {
        found = letter;
        break;
      }
  }
  parts.antecedents[a].contradiction = found;
  return found;
}

namespace {

void AppendWalk(SequentParts& parts, FormulaId f) {
  const FormulaId t = parts.formulas[f].stripped;
  if (parts.formulas[t].length < 2) return;
  parts.walks.push_back(t);
  const Byte c = parts.formulas[t].main;
  if (c != cp437::kImplies && c != cp437::kNot) AppendWalk(parts, parts.formulas[t].left);
  AppendWalk(parts, parts.formulas[t].right);
}

}  // namespace

std::pair<const FormulaId*, int> WalkOf(SequentParts& parts, FormulaId f) {
  if (parts.formulas[f].walkStart == kNotYet) {
    const std::size_t start = parts.walks.size();
    AppendWalk(parts, f);
    parts.formulas[f].walkStart = static_cast<std::uint32_t>(start);
    parts.formulas[f].walkCount = static_cast<std::uint32_t>(parts.walks.size() - start);
  }
  const FormulaParts& p = parts.formulas[f];
  return {parts.walks.data() + p.walkStart, static_cast<int>(p.walkCount)};
}

namespace {

// The value of letter number i in the w-th word of every table: the first six letters run
// through their values inside a word, the others are counted by the word number.
std::uint64_t LetterWord(int i, int w) {
  static constexpr std::uint64_t kInWord[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                               0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                               0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
  if (i < 6) return kInWord[i];
  return (w >> (i - 6)) & 1 ? ~0ull : 0ull;
}

std::uint32_t TableOf(SequentParts& parts, FormulaId f) {
  if (parts.formulas[f].table != kNotYet) return parts.formulas[f].table;
  const FormulaId s = parts.formulas[f].stripped;
  const Byte main = parts.formulas[s].main;
  const int words = parts.wordsPerTable;
  std::uint32_t l = 0, r = 0;
  if (IsTwoPlace(main)) {
    l = TableOf(parts, parts.formulas[s].left);
    r = TableOf(parts, parts.formulas[s].right);
  } else if (main == cp437::kNot) {
    r = TableOf(parts, parts.formulas[s].right);
  }
  const std::uint32_t at = static_cast<std::uint32_t>(parts.tableWords.size());
  parts.tableWords.resize(parts.tableWords.size() + static_cast<size_t>(words));
  std::uint64_t* out = parts.tableWords.data() + at;
  const std::uint64_t* a = parts.tableWords.data() + l;
  const std::uint64_t* b = parts.tableWords.data() + r;
  for (int w = 0; w < words; ++w) {
    switch (main) {
      case cp437::kAnd:
        out[w] = a[w] & b[w];
        break;
      case cp437::kOr:
        out[w] = a[w] | b[w];
        break;
      case cp437::kImplies:
        out[w] = ~a[w] | b[w];
        break;
      case cp437::kNot:
        out[w] = ~b[w];
        break;
      default: {
        const int bit = LetterBit(main);
        const int index = bit >= 0 ? parts.letterIndex[bit] : -1;
        out[w] = index >= 0 ? LetterWord(index, w) : 0;
      }
    }
  }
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
    const std::uint32_t at = static_cast<std::uint32_t>(parts.tableWords.size());
    parts.tableWords.insert(parts.tableWords.end(), out, out + words);
    parts.antecedents[a].table = at;
  }
}

bool TextIsValid(SequentParts& parts, const Text<80>& sequent) {
  const std::uint32_t h = HashBytes(sequent.Data(), sequent.Length());
  std::size_t mask = parts.textValiditySlots.size() - 1;
  std::size_t i = h & mask;
  for (;; i = (i + 1) & mask) {
    const std::uint32_t id = parts.textValiditySlots[i];
    if (id == kFreeSlot) break;
    const auto& entry = parts.textValidity[id];
    if (entry.first.size() == static_cast<size_t>(sequent.Length()) &&
        std::memcmp(entry.first.data(), sequent.Data(), entry.first.size()) == 0)
      return entry.second;
  }
  const bool valid = SequentIsValid(sequent);
  const std::uint32_t id = static_cast<std::uint32_t>(parts.textValidity.size());
  parts.textValidity.emplace_back(
      std::pmr::string(sequent.Str(), parts.textValidity.get_allocator()), valid);
  auto hashOf = [&parts](std::uint32_t k) {
    const auto& s = parts.textValidity[k].first;
    return HashBytes(reinterpret_cast<const Byte*>(s.data()), static_cast<int>(s.size()));
  };
  if (parts.textValidity.size() * 2 >= parts.textValiditySlots.size()) {
    Grow(parts.textValiditySlots, hashOf);
    mask = parts.textValiditySlots.size() - 1;
    i = h & mask;
    while (parts.textValiditySlots[i] != kFreeSlot) i = (i + 1) & mask;
  }
  parts.textValiditySlots[i] = id;
  return valid;
}

// The entry with every whole occurrence of f made "@".
FormulaId Abstract(SequentParts& parts, FormulaId f, FormulaId e) {
  if (parts.formulas[f].length > parts.formulas[e].length) return e;
  const std::uint64_t key = (static_cast<std::uint64_t>(f) << 32) | e;
  std::size_t mask = parts.abstractions.size() - 1;
  std::size_t i = Mix(key) & mask;
  for (;; i = (i + 1) & mask) {
    if (parts.abstractions[i].key == key) return parts.abstractions[i].result;
    if (parts.abstractions[i].key == 0) break;
  }
  const Text<80> pattern(TextOf(parts, f));
  Text<80> s(TextOf(parts, e));
  bool changed = false;
  for (int p = s.Pos(pattern); p != 0; p = s.Pos(pattern, p + 1)) {
    if (!IsWholeSubformulaAt(parts, f, s, p)) continue;
    s.Delete(p, pattern.Length());
    s.Insert('@', p);
    changed = true;
  }
  const FormulaId result = changed ? InternFormula(parts, View(s)) : e;
  if ((parts.abstractionCount + 1) * 2 >= parts.abstractions.size()) {
    std::pmr::vector<SequentParts::Abstraction> bigger(parts.abstractions.size() * 2, {0, 0},
                                                       parts.abstractions.get_allocator());
    const std::size_t m = bigger.size() - 1;
    for (const auto& a : parts.abstractions) {
      if (a.key == 0) continue;
      std::size_t k = Mix(a.key) & m;
      while (bigger[k].key != 0) k = (k + 1) & m;
      bigger[k] = a;
    }
    parts.abstractions.swap(bigger);
    mask = parts.abstractions.size() - 1;
    i = Mix(key) & mask;
    while (parts.abstractions[i].key != 0) i = (i + 1) & mask;
  }
  parts.abstractions[i] = {key, result};
  ++parts.abstractionCount;
  return result;
}

}  // namespace

bool Entails(SequentParts& parts, AntecedentId a, FormulaId succedent) {
  if (!parts.useTables) return TextIsValid(parts, SequentText(parts, a, succedent));
  const int words = parts.wordsPerTable;
  std::uint64_t conjunction[64];
  ConjunctionOf(parts, a, conjunction);
  const std::uint32_t t = TableOf(parts, succedent);
  for (int w = 0; w < words; ++w)
    if (conjunction[w] & ~parts.tableWords[t + static_cast<size_t>(w)]) return false;
  return true;
}

bool AbstractionBreaksValidity(SequentParts& parts, FormulaId f, AntecedentId a,
                               FormulaId succedent) {
  const int count = parts.antecedents[a].count;
  if (!parts.useTables) {
    AntecedentId abstracted = kEmptyAntecedent;
    for (int k = 0; k < count; ++k)
      abstracted = Extend(parts, abstracted, Abstract(parts, f, parts.antecedents[a].entries[k]));
    return !TextIsValid(parts, SequentText(parts, abstracted, Abstract(parts, f, succedent)));
  }
  const int words = parts.wordsPerTable;
  std::uint64_t acc[64];
  for (int w = 0; w < words; ++w) acc[w] = ~0ull;
  for (int k = 0; k < count; ++k) {
    const std::uint32_t t = TableOf(parts, Abstract(parts, f, parts.antecedents[a].entries[k]));
    for (int w = 0; w < words; ++w) acc[w] &= parts.tableWords[t + static_cast<size_t>(w)];
  }
  const std::uint32_t t = TableOf(parts, Abstract(parts, f, succedent));
  for (int w = 0; w < words; ++w)
    if (acc[w] & ~parts.tableWords[t + static_cast<size_t>(w)]) return true;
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
