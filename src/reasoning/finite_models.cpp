// Formulas evaluated in models of one and two elements, all worlds at once.
#include "reasoning/finite_models.hpp"

#include <algorithm>
#include <cstring>

#include "base/cp437.hpp"
#include "formula/text_ops.hpp"

namespace reasoning {
namespace {

// A table has at most this many worlds (64 words): with many variables, fewer models.
constexpr int kMostWorlds = 4096;
// Of the models a request takes, at most this share are models of one element.
constexpr int kOneElementShare = 4;
// Conjunction tables of antecedents are kept only while they are this small.
constexpr int kMaxKeptAntecedentWords = 16;

bool IsTwoPlace(Byte c) {
  return c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies;
}
bool IsQuantifier(Byte c) {
  return c == cp437::kForAll || c == cp437::kExists;
}

// The worlds whose variable at place p has the value 0, inside one word (places 0 to 5).
std::uint64_t ValueZeroInWord(int p) {
  // Bit i of a word is world i, and a variable at place p has bit p of i as its value, so each
  // mask marks the i with that bit clear. For p = 1 the low four bits are 0011: worlds 0 and 1
  // have the value 0, worlds 2 and 3 the value 1.
  static constexpr std::uint64_t kZero[6] = {0x5555555555555555ull, 0x3333333333333333ull,
                                             0x0F0F0F0F0F0F0F0Full, 0x00FF00FF00FF00FFull,
                                             0x0000FFFF0000FFFFull, 0x00000000FFFFFFFFull};
  return kZero[p];
}

// A fixed stream of numbers, so that a request samples the same models every time.
std::uint64_t NextRandom(std::uint64_t& state) {
  // The state moves on through the reference, so one state must be kept across the calls for the
  // numbers to differ.
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

FiniteModels::FiniteModels(SequentParts& parts, std::pmr::memory_resource* memory)
    : parts_(parts),
      modelSize_(memory),
      modelBits_(memory),
      tableWords_(memory),
      formulaTable_(memory),
      antecedentTable_(memory) {
  std::fill(std::begin(variablePlace_), std::end(variablePlace_), -1);
}

// Letter and arity together make the key: P and P[x] in one goal are two predicates with
// interpretations of their own.
int FiniteModels::PredicateOf(Byte letter, int arity) const {
  for (size_t i = 0; i < predicates_.size(); ++i)
    if (predicates_[i].letter == letter && predicates_[i].arity == arity)
      return static_cast<int>(i);
  return -1;
}

// Meant to run once, before tables are asked for: predicates and variable places are appended to
// what is there. An early return leaves words_ at 0, which the other methods read as having no
// worlds.
void FiniteModels::Prepare(const Text<80>& goal, VariableSet variables) {
  // The predicate letters, each with the number of arguments written after it.
  for (int i = 1; i <= goal.Length(); ++i) {
    if (!formula::IsPredicateLetter(goal[i])) continue;
    int arity = 0;
    if (goal[i + 1] == '[') {
      arity = 1;
      for (int j = i + 2; j <= goal.Length() && goal[j] != ']'; ++j)
        if (goal[j] == ',') ++arity;
    }
    // An atom with more than six arguments gets no entry, and AtomTable then makes it false in
    // every world, which is still a proper interpretation.
    if (PredicateOf(goal[i], arity) >= 0 || arity > 6) continue;
    Predicate p;
    p.letter = goal[i];
    p.arity = arity;
    predicates_.push_back(p);
  }
  // With one element a predicate has a single argument tuple and needs one bit; with two elements
  // it needs 2^arity. P[x] and Q[x,y] get offsetOne 0 and 1, offsetTwo 0 and 2, and six bits in a
  // two-element model.
  int bitsOne = 0, bitsTwo = 0;
  for (Predicate& p : predicates_) {
    p.offsetOne = bitsOne++;
    p.offsetTwo = bitsTwo;
    bitsTwo += 1 << p.arity;
  }
  for (Byte v = 'a'; v <= 'z'; ++v)
    if (variables & VariableBit(v)) variablePlace_[v - 'a'] = variableCount_++;
  const int assignments = 1 << std::min(variableCount_, 30);
  // Room must remain for one model of each size. Eleven variables give 2048 assignments and so two
  // models; twelve give up.
  if (variableCount_ > 12 || assignments > kMostWorlds / 2) return;

  // All models of one element and of two where they are few, else a sample of them.
  const int most = kMostWorlds / assignments;
  auto count = [](int bits, int limit) { return bits >= 20 ? limit : std::min(limit, 1 << bits); };
  // With three variables there are 8 assignments and room for 512 models, at most 128 of one
  // element. The predicates P[x] and Q[x,y] need only 4 and 64, so all are taken.
  const int one = count(bitsOne, std::max(1, most / kOneElementShare));
  const int two = count(bitsTwo, most - one);
  wordsPerModel_ = std::max(1, (std::max(bitsOne, bitsTwo) + 63) / 64);
  std::uint64_t random = 0x5EED;
  auto addModels = [&](int size, int bits, int n) {
    // When every interpretation fits, the model's number m is itself the bit pattern, so each
    // occurs exactly once.
    const bool all = bits < 20 && n == (1 << bits);
    for (int m = 0; m < n; ++m) {
      modelSize_.push_back(static_cast<std::uint8_t>(size));
      for (int w = 0; w < wordsPerModel_; ++w) {
        std::uint64_t word = all && w == 0 ? static_cast<std::uint64_t>(m) : NextRandom(random);
        if (all && w > 0) word = 0;
        const int left = bits - 64 * w;
        // Bits past the interpretation are cleared. The test for fewer than 64 also keeps the
        // shift defined: with 70 bits, word 1 has 6 left and keeps its low six.
        if (left < 64) word &= left <= 0 ? 0 : (std::uint64_t{1} << left) - 1;
        modelBits_.push_back(word);
      }
    }
  };
  addModels(1, bitsOne, one);
  addModels(2, bitsTwo, two);
  // A word holds whole models: the first model fills up the last word.
  int models = one + two;
  // Every bit of a table must belong to a model, as AtomTable looks one up for each. 68 models of
  // 8 assignments are 544 worlds; four copies make 576, or 9 words. Repeating a model cannot
  // change an answer, and the total stays within kMostWorlds, itself a multiple of 64.
  while ((models * assignments) % 64 != 0) {
    modelSize_.push_back(modelSize_[0]);
    for (int w = 0; w < wordsPerModel_; ++w)
      modelBits_.push_back(modelBits_[static_cast<size_t>(w)]);
    ++models;
  }
  words_ = models * assignments / 64;
}

bool FiniteModels::Interpretation(int model, int bit) const {
  const std::uint64_t word = modelBits_[static_cast<size_t>(model * wordsPerModel_ + bit / 64)];
  return (word >> (bit % 64)) & 1;
}

// Expects a formula already stripped of its parentheses, since it reads letters at fixed positions
// of the text.
void FiniteModels::AtomTable(FormulaId s, std::uint64_t* out) const {
  const FormulaParts& f = Formula(parts_, s);
  const Byte* t = f.text;
  // An equation x=y, or a letter with its arguments.
  Byte args[8];
  int arity = 0;
  int predicate = -1;
  const bool equation = f.main == '=';
  if (equation) {
    args[0] = t[0];
    args[1] = f.length >= 3 ? t[2] : t[0];
  } else {
    // Arguments stand at every second position from 2: in Q[x,y] they are at 2 and 4.
    for (int i = 2; i < f.length && arity < 8; i += 2) args[arity++] = t[i];
    predicate = PredicateOf(t[0], arity);
  }
  int places[8];
  for (int k = 0; k < (equation ? 2 : arity); ++k) {
    const Byte v = args[k];
    places[k] = v >= 'a' && v <= 'z' ? variablePlace_[v - 'a'] : -1;
  }
  const int assignments = 1 << variableCount_;
  std::memset(out, 0, sizeof(std::uint64_t) * static_cast<size_t>(words_));
  const int worlds = words_ * 64;
  for (int w = 0; w < worlds; ++w) {
    // World number = model x assignments + assignment, the layout that the quantifier steps in
    // TableOf rely on.
    const int model = w / assignments;
    const int assignment = w % assignments;
    auto value = [&](int k) { return places[k] < 0 ? 0 : (assignment >> places[k]) & 1; };
    bool holds;
    if (modelSize_[static_cast<size_t>(model)] == 1) {
      holds = equation ||
              (predicate >= 0 &&
               Interpretation(model, predicates_[static_cast<size_t>(predicate)].offsetOne));
    } else if (equation) {
      holds = value(0) == value(1);
    } else if (predicate < 0) {
      holds = false;
    } else {
      // The first argument is the lowest bit of the index: Q[x,y] with x = 1 and y = 0 reads bit 1
      // of Q's interpretation.
      int index = 0;
      for (int k = 0; k < arity; ++k) index |= value(k) << k;
      holds = Interpretation(model, predicates_[static_cast<size_t>(predicate)].offsetTwo + index);
    }
    if (holds) out[w / 64] |= std::uint64_t{1} << (w % 64);
  }
}

// Works bottom up and keeps each result. The pointer returned goes stale as soon as another table
// is added, so callers holding several tables keep offsets from formulaTable_ instead.
const std::uint64_t* FiniteModels::TableOf(FormulaId f) {
  if (formulaTable_.size() <= f) formulaTable_.resize(parts_.formulas.Size(), kNotYet);
  if (formulaTable_[f] != kNotYet) return tableWords_.data() + formulaTable_[f];
  const FormulaId s = Formula(parts_, f).stripped;
  const Byte main = Formula(parts_, s).main;
  // The operands' tables first: they may move the words.
  std::uint32_t l = 0, r = 0;
  if (IsTwoPlace(main)) {
    TableOf(Formula(parts_, s).left);
    l = formulaTable_[Formula(parts_, s).left];
  }
  if (IsTwoPlace(main) || main == cp437::kNot || IsQuantifier(main)) {
    TableOf(Formula(parts_, s).right);
    r = formulaTable_[Formula(parts_, s).right];
  }
  const std::uint32_t at = static_cast<std::uint32_t>(tableWords_.size());
  tableWords_.resize(tableWords_.size() + static_cast<size_t>(words_));
  // Pointers are taken only after the resize, which may move the words. For a negation l is still
  // 0, so a is merely a readable address.
  std::uint64_t* out = tableWords_.data() + at;
  const std::uint64_t* a = tableWords_.data() + l;
  const std::uint64_t* b = tableWords_.data() + r;
  if (IsQuantifier(main)) {
    const Byte v = Formula(parts_, s).text[1];
    const int place = v >= 'a' && v <= 'z' ? variablePlace_[v - 'a'] : -1;
    const bool all = main == cp437::kForAll;
    // A variable without a place has the value 0 in every atom, so quantifying over it changes
    // nothing.
    if (place < 0) {
      std::memcpy(out, b, sizeof(std::uint64_t) * static_cast<size_t>(words_));
    } else if (place < 6) {
      // The worlds with the variable 0 and 1 side by side in a word.
      const int shift = 1 << place;
      const std::uint64_t zero = ValueZeroInWord(place);
      for (int w = 0; w < words_; ++w) {
        // The result goes to both worlds of a pair, as it no longer depends on the variable. At
        // place 0, a pair true only for value 0 has lo = 1 and hi = 0: "for all" gives 00,
        // "exists" 11.
        const std::uint64_t lo = b[w] & zero, hi = (b[w] >> shift) & zero;
        const std::uint64_t both = all ? lo & hi : lo | hi;
        out[w] = both | (both << shift);
      }
    } else {
      // From place 6 on, the two values lie in different words. At place 7 the step is 2, pairing
      // word 0 with 2 and 1 with 3.
      const int step = 1 << (place - 6);
      for (int w = 0; w < words_; ++w) {
        if (w & step) continue;
        out[w] = out[w | step] = all ? b[w] & b[w | step] : b[w] | b[w | step];
      }
    }
  } else if (IsTwoPlace(main) || main == cp437::kNot) {
    for (int w = 0; w < words_; ++w) out[w] = ConnectiveWord(main, a[w], b[w]);
  } else {
    AtomTable(s, out);
  }
  // The check at the top covered f alone, but s is written below too.
  if (formulaTable_.size() < parts_.formulas.Size())
    formulaTable_.resize(parts_.formulas.Size(), kNotYet);
  formulaTable_[f] = at;
  formulaTable_[s] = at;
  return tableWords_.data() + at;
}

const std::uint64_t* FiniteModels::ConjunctionOf(AntecedentId a, std::uint64_t* scratch) {
  if (antecedentTable_.size() <= a) antecedentTable_.resize(parts_.antecedents.Size(), kNotYet);
  if (antecedentTable_[a] != kNotYet) return tableWords_.data() + antecedentTable_[a];
  // Starting from all ones makes an empty antecedent true in every world.
  for (int w = 0; w < words_; ++w) scratch[w] = ~0ull;
  const int count = Antecedent(parts_, a).count;
  for (int k = 0; k < count; ++k) {
    const std::uint64_t* t = TableOf(Antecedent(parts_, a).entries[k]);
    for (int w = 0; w < words_; ++w) scratch[w] &= t[w];
  }
  if (words_ <= kMaxKeptAntecedentWords) {
    antecedentTable_[a] = static_cast<std::uint32_t>(tableWords_.size());
    tableWords_.insert(tableWords_.end(), scratch, scratch + words_);
  }
  // The scratch copy is returned even when the table was kept; it must have room for words_ words
  // and outlive the use of the result.
  return scratch;
}

bool FiniteModels::Holds(AntecedentId a, FormulaId succedent) {
  if (!HasWorlds()) return true;
  std::uint64_t scratch[kMostWorlds / 64];
  // The succedent's table comes first, because building it later could move the words a kept
  // conjunction points into. The goal pointer is taken last for the same reason.
  TableOf(succedent);
  const std::uint64_t* all = ConjunctionOf(a, scratch);
  const std::uint64_t* goal = tableWords_.data() + formulaTable_[succedent];
  // A counter-model is a world where all antecedent formulas are true and the succedent is false.
  for (int w = 0; w < words_; ++w)
    if (all[w] & ~goal[w]) return false;
  return true;
}

void FiniteModels::CountNecessary(AntecedentId a, FormulaId succedent, int& equations,
                                  int& others) {
  equations = others = 0;
  const int count = Antecedent(parts_, a).count;
  constexpr int kMost = 64;
  // Both counts stay 0 here, which claims nothing about what the sequent needs.
  if (!HasWorlds() || count == 0 || count > kMost) return;
  std::uint32_t canonical[kMost], table[kMost];
  for (int i = 0; i < count; ++i) {
    const FormulaId e = Antecedent(parts_, a).entries[i];
    canonical[i] = CanonicalOf(parts_, e);
    TableOf(e);
    table[i] = formulaTable_[e];
  }
  TableOf(succedent);
  // All tables exist by now, so this pointer stays valid through the loops.
  const std::uint64_t* words = tableWords_.data();
  const std::uint64_t* goal = words + formulaTable_[succedent];
  for (int i = 0; i < count; ++i) {
    bool seen = false;
    for (int j = 0; j < i && !seen; ++j) seen = canonical[j] == canonical[i];
    if (seen) continue;
    bool necessary = false;
    for (int w = 0; w < words_ && !necessary; ++w) {
      // Starts with the worlds where the succedent fails and keeps those where all the other
      // formulas hold; one left over shows that formula i is needed. Its copies are left out with
      // it: in P,(P)├P each would otherwise make the other look dispensable.
      std::uint64_t rest = ~goal[w];
      for (int j = 0; j < count; ++j)
        if (canonical[j] != canonical[i]) rest &= words[table[j] + static_cast<size_t>(w)];
      necessary = rest != 0;
    }
    if (!necessary) continue;
    const FormulaParts& f =
        Formula(parts_, Formula(parts_, Antecedent(parts_, a).entries[i]).stripped);
    (f.main == '=' ? equations : others) += 1;
  }
}

}  // namespace reasoning
