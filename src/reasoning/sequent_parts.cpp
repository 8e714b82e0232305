// Formulas and antecedents of a request: kept once, taken apart once.
#include "reasoning/sequent_parts.hpp"

#include <cstring>

#include "base/cp437.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/numbered_sequents.hpp"
#include "rules/axioms.hpp"

namespace reasoning {
namespace {

// More letters than this, with "@", and the truth tables of a request would grow too large.
constexpr int kMaxTableLetters = 12;

// Seeds with the length, mixes eight bytes at a time, then the rest one by one: a text of 11 bytes
// takes one word and three single bytes. The lookups compare the bytes as well, so two texts with
// the same hash stay apart.
std::uint32_t HashBytes(const Byte* p, int n) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(n);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    // Pieces of a formula's text start at odd addresses, so the word is copied out instead of
    // being read through a cast pointer.
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// For two 32-bit numbers the shift keeps both halves whole before mixing, so (a, b) and (b, a) are
// different inputs.
std::uint32_t PairHash(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint32_t>(MixBits((a << 32) ^ b));
}

bool IsTwoPlace(Byte c) {
  return c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies;
}

std::string_view View(const Text<80>& t) {
  return {reinterpret_cast<const char*>(t.Data()), static_cast<size_t>(t.Length())};
}

// The position of the main connective as formula::MainConnectivePos finds it, or 0 for a text
// that is no formula (the search makes none).
int MainPos(const Byte* t, int n) {
  if (n == 1) return 1;
  // The last connective of each kind outside parentheses is remembered, as a position counted from
  // 1. Implication is taken before "or", and "or" before "and": A&BvC gives 4, the "v", and of two
  // implications in a row the second is the main one.
  int lastImplies = 0, lastOr = 0, lastAnd = 0, depth = 0;
  for (int i = 1; i <= n; ++i) {
    const Byte c = t[i - 1];
    // For ")" this keeps the depth before it closes, and "(" takes the depth it opens, so both
    // parentheses count as inside their group.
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
  // Comes after the two-place connectives, so that ¬A&B is split at "&" and is not taken for a
  // negation.
  if (t[0] == cp437::kNot || t[0] == cp437::kForAll || t[0] == cp437::kExists ||
      LetterBit(t[0]) >= 0)
    return 1;
  for (int i = 1; i <= n; ++i)
    if (t[i - 1] == '=') return i;
  return 0;
}

bool IsQuantifier(Byte c) {
  return c == cp437::kForAll || c == cp437::kExists;
}

// A formula text in front of "¬", "¬¬" or nothing, in parentheses when its main connective is
// two-place.
FormulaId Prefixed(SequentParts& parts, int negations, FormulaId f, bool group) {
  // The text is built in a local buffer, so it must be interned as one to copy; the pieces of the
  // new formula then point into that copy.
  Text<80> t;
  for (int i = 0; i < negations; ++i) t.Append(cp437::kNot);
  if (group) t.Append('(');
  t.Append(TextOf(parts, f));
  if (group) t.Append(')');
  return InternFormula(parts, View(t));
}

}  // namespace

SequentParts::SequentParts(std::pmr::memory_resource* regionResource,
                           std::pmr::memory_resource* tableResource)
    : region(regionResource),
      tables(tableResource),
      formulas(tables),
      formulaTable(tables),
      antecedents(tables),
      antecedentTable(tables),
      canonicals(tables),
      canonicalTable(tables),
      walks(tables),
      abstractions(tables),
      abstractionTable(tables),
      validities(tables),
      validityTable(tables),
      tableWords(tables) {
  // The empty entries are appended before anything is interned, so they hold the first number of
  // each list. They are not entered in the hash tables: Intern answers for an empty text before it
  // looks there.
  formulas.Append({});     // the empty text
  antecedents.Append({});  // the empty list
}

// Gives the letters of the goal, with "@", dense numbers in bit order; a letter that does not
// occur gets -1.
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
  // A table has one bit for each valuation and a word holds 64 of them, so six letters is the
  // least size. Three letters still take one word; eight letters need 256 bits, four words.
  const int letters = parts.letterCount < 6 ? 6 : parts.letterCount;
  parts.keepTables = letters <= kMaxTableLetters;
  parts.wordsPerTable = 1 << (letters - 6);
}

// Looks a text up without adding it. The empty text is not in the table and gives kNotYet.
std::uint32_t FindFormula(const SequentParts& parts, std::string_view text) {
  const Byte* p = reinterpret_cast<const Byte*>(text.data());
  const int n = static_cast<int>(text.size());
  const std::uint32_t h = HashBytes(p, n);
  std::size_t slot;
  const std::uint32_t id = parts.formulaTable.Find(
      h,
      [&](std::uint32_t i) {
        const FormulaParts& f = parts.formulas[i];
        // The length is compared before the bytes, so memcmp does not read past the end of a
        // shorter text.
        return f.hash == h && f.length == n && std::memcmp(f.text, p, static_cast<size_t>(n)) == 0;
      },
      slot);
  return id == NumberTable::kFree ? kNotYet : id;
}

namespace {

// The number of a formula text; kept tells that the text lies in the request's memory already
// (a piece of a formula's text), so that it is not copied again.
FormulaId Intern(SequentParts& parts, std::string_view text, bool kept) {
  if (text.empty()) return kEmptyFormula;
  const Byte* p = reinterpret_cast<const Byte*>(text.data());
  const int n = static_cast<int>(text.size());
  const std::uint32_t h = HashBytes(p, n);
  std::size_t slot;
  const std::uint32_t found = parts.formulaTable.Find(
      h,
      [&](std::uint32_t i) {
        const FormulaParts& f = parts.formulas[i];
        return f.hash == h && f.length == n && std::memcmp(f.text, p, static_cast<size_t>(n)) == 0;
      },
      slot);
  if (found != NumberTable::kFree) return found;

  // A kept piece shares the bytes of the text it was cut from, so that memory must last as long as
  // the formula records.
  const Byte* copy = p;
  if (!kept) {
    Byte* bytes = static_cast<Byte*>(parts.region->allocate(static_cast<size_t>(n), 1));
    std::memcpy(bytes, p, static_cast<size_t>(n));
    copy = bytes;
  }
  // The record is appended and entered in the table before its parts are interned. The slot found
  // above is good only until the next insertion, and interning the parts makes insertions of its
  // own.
  const FormulaId id = parts.formulas.Size();
  FormulaParts f;
  f.text = copy;
  f.length = n;
  f.hash = h;
  for (int i = 0; i < n; ++i) {
    const int bit = LetterBit(copy[i]);
    if (bit >= 0) f.letters |= 1u << bit;
  }
  parts.formulas.Append(f);
  parts.formulaTable.Insert(h, id, slot,
                            [&parts](std::uint32_t i) { return parts.formulas[i].hash; });

  // Take it apart: the stripped text, and the texts on either side of its main connective, all
  // of them pieces of this one.
  const std::string_view own(reinterpret_cast<const char*>(copy), static_cast<size_t>(n));
  Text<80> stripped(own);
  formula::StripOuterParens(stripped);
  FormulaId strippedId = id;
  Byte main = 0;
  FormulaId left = kEmptyFormula, right = kEmptyFormula;
  // A text in parentheses takes its main connective and sides from its stripped text, so readers
  // need not strip first. For ((A)) the lengths are 5 and 1, which makes two pairs, and the piece
  // starts at offset 2. Each piece is shorter than its text, so the recursion ends.
  if (stripped.Length() != n) {
    // Only enclosing pairs are taken off: the same number from either end.
    const size_t pairs = static_cast<size_t>(n - stripped.Length()) / 2;
    strippedId = Intern(parts, own.substr(pairs, static_cast<size_t>(stripped.Length())), true);
    main = parts.formulas[strippedId].main;
    left = parts.formulas[strippedId].left;
    right = parts.formulas[strippedId].right;
  } else if (const int at = MainPos(copy, n); at > 0) {
    main = copy[at - 1];
    // A lone connective is a text of length 1 with its main position at 1; it has no left side and
    // is not split. In A»B the position is 2, so the sides are the pieces before offset 1 and from
    // offset 2.
    if (IsTwoPlace(main) && at > 1) {
      left = Intern(parts, own.substr(0, static_cast<size_t>(at - 1)), true);
      right = Intern(parts, own.substr(static_cast<size_t>(at)), true);
    } else if (main == cp437::kNot) {
      right = Intern(parts, own.substr(1), true);
    } else if (IsQuantifier(main) && n > 2) {
      // The scope as written after the quantifier's variable.
      right = Intern(parts, own.substr(2), true);
    }
  }
  // Filled in last, when the numbers of the parts are known. Until then the record can be found
  // but is incomplete; the recursion does not meet it, because it looks only for shorter texts.
  FormulaParts& g = parts.formulas[id];
  g.stripped = strippedId;
  g.main = main;
  g.left = left;
  g.right = right;
  return id;
}

}  // namespace

FormulaId InternFormula(SequentParts& parts, std::string_view text) {
  return Intern(parts, text, false);
}

// A list is stored as a shorter list plus one entry, and the same entries in the same order give
// the same number. Order and repetition count: A,B and B,A are two lists. The count is one byte,
// so the prefix must have fewer than 255 entries.
AntecedentId Extend(SequentParts& parts, AntecedentId prefix, FormulaId entry) {
  const std::uint32_t h = PairHash(prefix, entry);
  std::size_t slot;
  const std::uint32_t found = parts.antecedentTable.Find(
      h,
      [&](std::uint32_t i) {
        return parts.antecedents[i].prefix == prefix && parts.antecedents[i].last == entry;
      },
      slot);
  if (found != NumberTable::kFree) return found;

  const AntecedentParts& p = parts.antecedents[prefix];
  AntecedentParts a;
  a.prefix = prefix;
  a.last = entry;
  a.count = static_cast<std::uint8_t>(p.count + 1);
  FormulaId* entries = static_cast<FormulaId*>(
      parts.region->allocate(sizeof(FormulaId) * static_cast<size_t>(a.count), alignof(FormulaId)));
  // The entries are copied in full, so a list can be read by index without following its prefixes.
  for (int i = 0; i < p.count; ++i) entries[i] = p.entries[i];
  entries[p.count] = entry;
  a.entries = entries;
  // Counts the comma in front of every entry but the first: A,B»C has length 1 + 1 + 3 = 5.
  a.textLength = static_cast<std::uint16_t>(p.textLength + (p.count > 0 ? 1 : 0) +
                                            parts.formulas[entry].length);
  // One of 64 bits stands for the entry. A clear bit proves that a formula is absent; a set bit
  // may come from another formula.
  a.entryMask = p.entryMask | (1ull << (MixBits(entry) >> 58));
  a.letters = p.letters | parts.formulas[entry].letters;
  const AntecedentId id = parts.antecedents.Size();
  parts.antecedents.Append(a);
  parts.antecedentTable.Insert(h, id, slot, [&parts](std::uint32_t i) {
    return PairHash(parts.antecedents[i].prefix, parts.antecedents[i].last);
  });
  return id;
}

// Splits at the commas outside square brackets, so P[x,y],A has two entries. An empty piece
// between commas becomes an entry with the empty formula.
AntecedentId InternAntecedent(SequentParts& parts, std::string_view text) {
  if (text.empty()) return kEmptyAntecedent;
  AntecedentId a = kEmptyAntecedent;
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // A comma is supplied after the end, so the last entry is closed by the same code as the
    // others.
    const char c = i < text.size() ? text[i] : ',';
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c != ',' || depth != 0) continue;
    a = Extend(parts, a, InternFormula(parts, text.substr(start, i - start)));
    start = i + 1;
  }
  return a;
}

// i counts from 0: moving entry 0 of A,B,C gives B,C,A. Moving the last entry rebuilds the same
// list and so returns the number a itself.
AntecedentId MoveToEnd(SequentParts& parts, AntecedentId a, int i) {
  // The entries lie in the region, apart from the list of records, so this pointer stays good
  // while Extend appends new antecedents.
  const FormulaId* entries = parts.antecedents[a].entries;
  const int count = parts.antecedents[a].count;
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

// Formulas that differ only in redundant parentheses get the same number: (A)»B and A»B both have
// the key of "»" with the canonical numbers of A and B. The texts keep their own formula numbers.
std::uint32_t CanonicalOf(SequentParts& parts, FormulaId f) {
  if (parts.formulas[f].canonical != kNotYet) return parts.formulas[f].canonical;
  const FormulaId s = parts.formulas[f].stripped;
  const Byte main = parts.formulas[s].main;
  // kNotYet fills the sides a key does not use, which tells an atom, with no right side, from a
  // negation, with no left one.
  SequentParts::CanonicalKey key{main, kNotYet, kNotYet};
  if (IsTwoPlace(main)) {
    key.left = CanonicalOf(parts, parts.formulas[s].left);
    key.right = CanonicalOf(parts, parts.formulas[s].right);
  } else if (main == cp437::kNot) {
    key.right = CanonicalOf(parts, parts.formulas[s].right);
  } else if (IsQuantifier(main) && parts.formulas[s].right != kEmptyFormula) {
    // The quantifier with its variable, and the canonical scope.
    key.main = main | static_cast<std::uint32_t>(parts.formulas[s].text[1]) << 8;
    key.right = CanonicalOf(parts, parts.formulas[s].right);
  } else {
    // An atom is its own canonical form: P[x] and P[y] differ.
    key.left = s;
  }
  auto hashOf = [](const SequentParts::CanonicalKey& k) {
    return PairHash((static_cast<std::uint64_t>(k.main) << 24) ^ k.left, k.right);
  };
  // The lookup must follow the recursive calls: they can add canonical forms, and a slot found
  // earlier would no longer be the right one.
  const std::uint32_t h = hashOf(key);
  std::size_t slot;
  std::uint32_t id = parts.canonicalTable.Find(
      h,
      [&](std::uint32_t i) {
        const SequentParts::CanonicalKey& k = parts.canonicals[i];
        return k.main == key.main && k.left == key.left && k.right == key.right;
      },
      slot);
  if (id == NumberTable::kFree) {
    id = static_cast<std::uint32_t>(parts.canonicals.size());
    parts.canonicals.push_back(key);
    parts.canonicalTable.Insert(h, id, slot,
                                [&](std::uint32_t i) { return hashOf(parts.canonicals[i]); });
  }
  // Stored for the stripped text too, so another text with the same inside finds it done.
  parts.formulas[f].canonical = id;
  parts.formulas[s].canonical = id;
  return id;
}

namespace {

std::uint64_t CanonicalBit(std::uint32_t canonical) {
  return 1ull << (MixBits(canonical) >> 58);
}

std::uint64_t CanonicalMaskOf(SequentParts& parts, AntecedentId a) {
  // The mask is built from that of the prefix and kept, so a list that grows by one entry costs
  // one step. On the way every entry gets its canonical number.
  if (!parts.antecedents[a].canonicalKnown) {
    std::uint64_t mask = 0;
    if (a != kEmptyAntecedent)
      mask = CanonicalMaskOf(parts, parts.antecedents[a].prefix) |
             CanonicalBit(CanonicalOf(parts, parts.antecedents[a].last));
    parts.antecedents[a].canonicalMask = mask;
    parts.antecedents[a].canonicalKnown = true;
  }
  return parts.antecedents[a].canonicalMask;
}

}  // namespace

// Compares canonical numbers, so an entry (A&B) matches A&B.
bool OccursInAntecedent(SequentParts& parts, FormulaId f, AntecedentId a) {
  const std::uint32_t wanted = CanonicalOf(parts, f);
  // Asking for the mask is also what fills in the canonical numbers that the loop below reads
  // directly, so this line must stay in front of it.
  if ((CanonicalMaskOf(parts, a) & CanonicalBit(wanted)) == 0) return false;
  const AntecedentParts& list = parts.antecedents[a];
  for (int k = 0; k < list.count; ++k)
    if (parts.formulas[list.entries[k]].canonical == wanted) return true;
  return false;
}

// Takes off the enclosing parentheses, one negation, and the parentheses inside it: (¬(A&B)) gives
// A&B, while ¬¬A gives ¬A.
FormulaId Trimmed(SequentParts& parts, FormulaId f) {
  if (parts.formulas[f].trimmed != kNotYet) return parts.formulas[f].trimmed;
  FormulaId t = parts.formulas[f].stripped;
  if (parts.formulas[t].main == cp437::kNot) t = parts.formulas[parts.formulas[t].right].stripped;
  parts.formulas[f].trimmed = t;
  return t;
}

// Built on first use and kept with the formula: A&B gives ¬(A&B), and ¬A gives ¬¬A.
FormulaId NegatedForPremise(SequentParts& parts, FormulaId f) {
  if (parts.formulas[f].negatedForPremise == kNotYet)
    parts.formulas[f].negatedForPremise = Prefixed(parts, 1, f, IsTwoPlace(parts.formulas[f].main));
  return parts.formulas[f].negatedForPremise;
}

FormulaId DoubleNegatedForPremise(SequentParts& parts, FormulaId f) {
  if (parts.formulas[f].doubleNegatedForPremise == kNotYet)
    parts.formulas[f].doubleNegatedForPremise =
        Prefixed(parts, 2, f, IsTwoPlace(parts.formulas[f].main));
  return parts.formulas[f].doubleNegatedForPremise;
}

// The letter must be one that LetterBit knows, since its bit is the index. kEmptyFormula marks a
// text not built yet.
FormulaId ExcludedMiddleOf(SequentParts& parts, Byte letter) {
  const int bit = LetterBit(letter);
  if (parts.excludedMiddleOf[bit] == kEmptyFormula) {
    Text<80> t = Text<80>::Of(letter);
    t.Append(cp437::kOr);
    t.Append(cp437::kNot);
    t.Append(letter);
    parts.excludedMiddleOf[bit] = InternFormula(parts, View(t));
  }
  return parts.excludedMiddleOf[bit];
}

// The answer is kept with the formula, a negative value meaning not tested yet. The left disjunct
// is compared as written with the stripped inside of the negation, so A&Bv¬(A&B) is accepted.
bool IsExcludedMiddle(SequentParts& parts, FormulaId succedent) {
  if (parts.formulas[succedent].excludedMiddle < 0) {
    bool closed = false;
    const FormulaParts& d = parts.formulas[parts.formulas[succedent].stripped];
    if (d.main == cp437::kOr) {
      // The negation must take the whole right disjunct: A&Bv¬A&B is (A&B)v(¬A&B).
      const FormulaParts& r = parts.formulas[d.right];
      // The first byte is tested as well because a disjunct in parentheses carries the main
      // connective of its inside.
      closed = r.text[0] == cp437::kNot && r.main == cp437::kNot &&
               parts.formulas[r.right].stripped == d.left;
    }
    parts.formulas[succedent].excludedMiddle = closed ? 1 : 0;
  }
  return parts.formulas[succedent].excludedMiddle == 1;
}

// Returns the letter, or 0 for none. The stored answer is negative until the list has been tested,
// so a letter must be below 128 to be kept. For A,B,¬A the first entry looks for ¬A, finds it
// third, and the answer is A.
Byte ContradictionOf(SequentParts& parts, AntecedentId a) {
  if (parts.antecedents[a].contradiction >= 0)
    return static_cast<Byte>(parts.antecedents[a].contradiction);
  const AntecedentParts& list = parts.antecedents[a];
  Byte found = 0;
  // Looking only at later entries is enough, because either member of a pair finds the other.
  for (int i = 0; i + 1 < list.count && found == 0; ++i) {
    const FormulaParts& e = parts.formulas[list.entries[i]];
    // A letter looks for its negation, a negated letter for its letter.
    Byte partner[2] = {cp437::kNot, 0};
    std::string_view partnerText;
    if (e.length == 1) {
      partner[1] = e.text[0];
      partnerText = {reinterpret_cast<const char*>(partner), 2};
    } else if (e.length == 2 && e.text[0] == cp437::kNot) {
      partnerText = {reinterpret_cast<const char*>(e.text + 1), 1};
    } else {
      continue;
    }
    // A partner that was never interned cannot be an entry, so it is looked up and not added;
    // after that, comparing numbers is enough.
    const std::uint32_t p = FindFormula(parts, partnerText);
    if (p == kNotYet) continue;
    for (int j = i + 1; j < list.count && found == 0; ++j)
      if (list.entries[j] == p) found = e.text[e.length - 1];
  }
  parts.antecedents[a].contradiction = static_cast<std::int8_t>(found);
  return found;
}

namespace {

// Lists the formula and its parts from the outside in, leaving out single letters. The left side
// of an implication is not entered: A&B»Cv¬D gives the whole, Cv¬D and ¬D.
void AppendWalk(SequentParts& parts, FormulaId f) {
  const FormulaId t = parts.formulas[f].stripped;
  if (parts.formulas[t].length < 2) return;
  parts.walks.push_back(t);
  const Byte c = parts.formulas[t].main;
  if (c != cp437::kImplies && c != cp437::kNot) AppendWalk(parts, parts.formulas[t].left);
  AppendWalk(parts, parts.formulas[t].right);
}

}  // namespace

// The walk is one unbroken run, since nothing else is appended while it is made. The pointer is
// good only until a walk is made for another formula, which can move the storage. A single letter
// has a walk of length 0.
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

// Returns an empty name when the sequent is no axiom. The cheap tests come first, so the sequent's
// text is built only for an implication whose two sides have the same predicate letter.
Text<2> AxiomNameOf(SequentParts& parts, AntecedentId a, FormulaId c,
                    const formula::Arities& arities) {
  if (OccursInAntecedent(parts, c, a)) return rules::kAxiomName;
  const FormulaParts& t = parts.formulas[parts.formulas[c].stripped];
  if (t.main != cp437::kImplies) return {};
  const Byte l = parts.formulas[parts.formulas[t.left].stripped].main;
  const Byte r = parts.formulas[parts.formulas[t.right].stripped].main;
  if (!formula::IsPredicateLetter(l) || r != l) return {};
  // Whether P»P is an axiom depends on what the task knows of P: the axiom test decides.
  Text<2> name;
  if (!rules::RecogniseAxiom(SequentText(parts, a, c), arities, name)) return {};
  return name;
}

}  // namespace reasoning
