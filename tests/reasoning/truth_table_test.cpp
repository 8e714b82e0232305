#include "reasoning/truth_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>

#include "base/cp437.hpp"
#include "harness/session.hpp"
#include "reasoning/truth_table_rewriting.hpp"

namespace {

using namespace reasoning;
using harness::Cp;
using harness::T;
using harness::Utf8;

Text<80> S(const std::string& utf8) {
  return Text<80>(T(utf8));
}

TEST(TruthTableTest, ValidityOfPropositionalSequents) {
  struct Case {
    const char* sequent;
    bool valid;
  };
  const Case cases[] = {
      {"├A»A", true},
      {"A├B", false},
      {"A,¬A├B", true},
      {"├Av¬A", true},
      {"¬¬A├A", true},
      {"A├¬¬A", true},
      {"├A»B»A", false},
      {"├A»(B»A)", true},
      {"A&BvC├C", false},
      {"A,B,C,D├A", true},
      {"BvC,¬B├C", true},
      {"├A", false},
      {"@├@", true},
      {"A├@", false},
      {"@»A,@├A", true},
      {"├¬¬¬A»¬A", true},
      {"A»B,B»C├A»C", true},
      {"├(A»B)v(B»A)", true},
      {"├((A»B)»A)»A", true},
      {"├A&¬A", false},
      {"A&B├BvC", true},
      {"¬(A&B)├¬Av¬B", true},
      {"¬Av¬B├¬(A&B)", true},
      {"├A»B»C»A", false},
      {"AvB&C├(AvB)&(AvC)", true},
      {"(AvB)&C├AvB&C", true},
      {"A»B├¬B»¬A", true},
      // The first assignment (every letter false) falsifies these at once.
      {"├@vAvBvCvDvEvFvGvHvIvJvKvLvMvNvOvPvQvRvSvTvUvVvWvXvYvZ", false},
      {"A»B,B»C,C»D,D»E,E»F,F»G,G»H,H»I,I»J,J»K,K»L,L»M,M»N├AvN", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SequentIsValid(S(c.sequent)), c.valid) << c.sequent;
    EXPECT_EQ(SequentIsValidByRewriting(S(c.sequent)), c.valid) << c.sequent;
  }
  // Too many assignments for the rewriting; the fast check covers all 2^27.
  EXPECT_TRUE(SequentIsValid(S("@&A&B&C&D&E&F&G&H&I&J&K&L&M&N&O&P&Q&R&S&T&U&V&W&X&Y&Z├Z")));
  EXPECT_FALSE(SequentIsValid(S("A&B&C&D&E&F&G&H&I&J&K&L&M&N&O&P&Q&R&S&T&U├V")));  // the last word
}

TEST(TruthTableTest, SequentsTheTruthTablesCannotDecideAreValid) {
  for (const char* s : {"P[x]├Q[x]", "x=y├A", "├ÅxP[x]", "A├Bq", "A├", "", "├", "A&├B", "(A├B",
                        "A├B)", "A,,B├C", "A├B¬", "Å├A", "Åv├A", "A├(B", "A├()"}) {
    EXPECT_TRUE(SequentIsValid(S(s))) << s;
    TruthProgram program;
    EXPECT_FALSE(CompileSequent(S(s), program)) << s;
  }
  // A quantifier over a formula without argument lists binds nothing and means its formula.
  EXPECT_FALSE(SequentIsValid(S("ÅxP├Q")));
  EXPECT_TRUE(SequentIsValid(S("ÅxP├P")));
  EXPECT_TRUE(SequentIsValid(S("ÉxÅy(A»B),A├B")));
  EXPECT_FALSE(SequentIsValid(S("¬ÉxA├ÅyA")));
}

TEST(TruthTableTest, TheFirstFalsifyingAssignment) {
  struct Case {
    const char* sequent;
    const char* letters;
    const char* values;  // nullptr: none
  };
  const Case cases[] = {
      {"A├B", "AB", "10"},
      {"├A»B»A", "AB", "00"},  // the first assignment already falsifies it
      {"A&BvC├C", "ABC", "110"},
      {"@├A", "@A", "10"},
      // Over six letters the assignments run in words of 64: this is the last of 128.
      {"A&B&C&D&E&F&G├¬A", "ABCDEFG", "1111111"},
      {"A,¬B,C,¬D,E,¬F,G├H", "ABCDEFGH", "10101010"},  // in the middle of the third word
      {"G├A", "AG", "01"},
      {"├A»A", "", nullptr},
      {"P[x]├Q[x]", "", nullptr},  // not decided by truth tables
  };
  for (const Case& c : cases) {
    Assignment a;
    a.letters = Text<32>("junk");
    EXPECT_EQ(FirstFalsifyingAssignment(S(c.sequent), a), c.values != nullptr) << c.sequent;
    EXPECT_EQ(a.letters.Str(), c.letters) << c.sequent;
    EXPECT_EQ(a.values.Str(), c.values ? c.values : "") << c.sequent;
  }
}

// Literals as the antecedent and one more letter as the succedent: falsified exactly where the
// literals hold and that letter is false, so the first falsifying assignment has every other
// letter false. Over up to 26 letters this puts it anywhere in the table: in the first word, in
// the middle of a block, in the last block, with many falsifying assignments in the same word.
TEST(TruthTableTest, TheFirstFalsifyingAssignmentAnywhereInALargeTable) {
  std::mt19937 rng(24);
  for (int round = 0; round < 300; ++round) {
    const int m = 7 + round % 20;  // letters A.. of the sequent, the last one the succedent
    std::string sequent, values;
    for (int i = 0; i + 1 < m; ++i) {
      const char letter = static_cast<char>('A' + i);
      const unsigned kind = round < 20 ? 1 : rng() % 4;  // the first rounds: every letter true
      if (kind == 0) {
        values += '0';
        continue;  // free: false in the first falsifying assignment
      }
      if (!sequent.empty()) sequent += ',';
      if (kind == 1) {
        sequent += letter;
        values += '1';
      } else {
        sequent += "¬" + std::string(1, letter);
        values += '0';
      }
    }
    // A free letter is no letter of the sequent at all: only those that occur are listed.
    std::string letters, shownValues;
    const std::string succedent(1, static_cast<char>('A' + m - 1));
    sequent += "├" + succedent;
    const Text<80> s = S(sequent);
    for (int i = 0; i + 1 < m; ++i) {
      if (!s.Contains(static_cast<base::Byte>('A' + i))) continue;
      letters += static_cast<char>('A' + i);
      shownValues += values[static_cast<size_t>(i)];
    }
    letters += succedent;
    shownValues += '0';
    Assignment a;
    ASSERT_TRUE(FirstFalsifyingAssignment(s, a)) << sequent;
    EXPECT_EQ(a.letters.Str(), letters) << sequent;
    EXPECT_EQ(a.values.Str(), shownValues) << sequent;
    EXPECT_FALSE(SequentIsValid(s)) << sequent;
  }
}

TEST(TruthTableTest, TheRewritingSteps) {
  EXPECT_EQ(Utf8(SequentFormula(S("A,B├C"))), "(A)&(B)»(C)");
  EXPECT_EQ(Utf8(SequentFormula(S("├A»A"))), "(A»A)");
  EXPECT_EQ(Utf8(SequentFormula(S("A,BvC├D"))), "(A)&(BvC)»(D)");

  Text<32> a("0011");
  NextAssignment(a);
  EXPECT_EQ(a.Str(), "0100");
  a = Text<32>("111");
  NextAssignment(a);
  EXPECT_EQ(a.Str(), "000");
  a = Text<32>();
  NextAssignment(a);
  EXPECT_EQ(a.Str(), "");

  struct Case {
    const char* text;
    char value;
  };
  const Case flat[] = {{"1»0»0", '1'}, {"¬¬1", '1'},   {"¬1&1", '0'}, {"1v0&0", '1'},
                       {"0&1v1", '1'}, {"1»0v0", '0'}, {"¬0", '1'},   {"1", '1'}};
  for (const Case& c : flat) EXPECT_EQ(EvaluateFlat(Text<162>(T(c.text))), c.value) << c.text;
  const Case nested[] = {{"(1»0)»0", '1'},
                         {"1»(0»0)", '1'},
                         {"¬(1&(0v1))", '0'},
                         {"((1))", '1'},
                         {"(0)&(1)»(0)", '1'}};
  for (const Case& c : nested) EXPECT_EQ(EvaluateFormula(Text<162>(T(c.text))), c.value) << c.text;
  const char* table[] = {"0»0", "0»1", "1»0", "1»1", "0v0", "0v1",
                         "1v0", "1v1", "0&0", "0&1", "1&0", "1&1"};
  const char results[] = "110101110001";
  for (int i = 0; i < 12; ++i) EXPECT_EQ(ApplyConnective(Text<162>(T(table[i])), 2), results[i]);
}

// Random propositional sequents over a chosen number of letters.
class SequentGenerator {
 public:
  explicit SequentGenerator(unsigned seed) : rng_(seed) {}

  // A sequent of at most 80 characters with about `letters` letters; `known` is set to 1 when
  // the form of the sequent makes it valid, and to -1 when nothing is known.
  std::string Next(int letters, int& known) {
    for (int attempt = 0;; ++attempt) {
      Choose(letters);
      const int k = std::max(1, letters - attempt / 4);  // shrink until it fits in 80
      std::string s;
      int form = static_cast<int>(rng_() % 6);
      known = form <= 1 ? -1 : 1;
      const std::string turnstile(1, static_cast<char>(cp437::kTurnstile));
      const std::string orSign(1, static_cast<char>(cp437::kOr));
      const std::string notSign(1, static_cast<char>(cp437::kNot));
      const std::string impliesSign(1, static_cast<char>(cp437::kImplies));
      if (form <= 1) {
        int antecedent = static_cast<int>(rng_() % 4);
        int left = k;
        for (int a = 0; a < antecedent && left > 1; ++a) {
          int share = 1 + static_cast<int>(rng_() % static_cast<unsigned>(left - 1));
          s += (a ? "," : "") + Formula(share);
          left -= share;
        }
        s += turnstile + Formula(left);
      } else if (form == 2) {
        std::string f = Formula(k);
        s = f + turnstile + f;
      } else if (form == 3) {
        std::string l(1, Letter());
        int share = std::max(1, (k - 1) / 2);
        s = l + "," + Formula(share) + turnstile + l + orSign + "(" + Formula(share) + ")";
      } else if (form == 4) {
        int share = std::max(1, k / 3);
        std::string h = Formula(share);
        s = Formula(share) + turnstile + "(" + h + ")" + orSign + notSign + "(" + h + ")";
      } else {
        int share = std::max(1, k / 4);
        std::string f = Formula(share), g = Formula(share);
        s = "(" + f + ")" + impliesSign + "(" + g + ")," + f + turnstile + g;
      }
      if (s.size() <= 80) return s;
    }
  }

 private:
  void Choose(int letters) {
    std::string all = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::shuffle(all.begin(), all.end(), rng_);
    pool_ = all.substr(0, static_cast<size_t>(letters));
    used_ = 0;
  }

  // Mostly a letter not used yet, so that the sequents reach their number of letters.
  char Letter() {
    if (used_ < static_cast<int>(pool_.size()) && rng_() % 10 < 9) return pool_[used_++];
    return pool_[rng_() % static_cast<unsigned>(used_ > 0 ? used_ : 1)];
  }

  // A formula with k letter occurrences: chains without parentheses, groups (some doubled),
  // negations of letters and of groups.
  std::string Formula(int k) {
    const std::string notSign(1, static_cast<char>(cp437::kNot));
    if (k <= 1) return (rng_() % 5 == 0 ? notSign : "") + std::string(1, Letter());
    static const cp437::Byte ops[] = {cp437::kAnd, cp437::kOr, cp437::kImplies};
    int left = 1 + static_cast<int>(rng_() % static_cast<unsigned>(k - 1));
    std::string op(1, static_cast<char>(ops[rng_() % 3]));
    std::string body = Formula(left) + op + Formula(k - left);
    switch (rng_() % 8) {
      case 0:
      case 1:
      case 2:
        return body;
      case 3:
        return notSign + "(" + body + ")";
      case 4:
        return "((" + body + "))";
      default:
        return "(" + body + ")";
    }
  }

  std::mt19937 rng_;
  std::string pool_;
  int used_ = 0;
};

// The value of the sequent's formula under one assignment (bit i: letter i of the letter list),
// by the rewriting evaluator.
bool RewritingValue(const Text<162>& formula, const Text<32>& letters, std::uint32_t bits) {
  Text<162> g = formula;
  for (int p = 1; p <= g.Length(); ++p) {
    int i = letters.Pos(g[p]);
    if (i != 0) g.Set(p, (bits >> (i - 1)) & 1 ? '1' : '0');
  }
  return EvaluateFormula(g) == '1';
}

// The rewriting check run for at most `budget` assignments: 1 valid, 0 not valid, -1 unknown.
// When not valid, falsifying is the number of the first falsifying assignment.
int RewritingWithin(const Text<80>& sequent, int budget, std::uint64_t* falsifying = nullptr) {
  Text<162> f = SequentFormula(sequent);
  Text<32> letters;
  for (int c = '@'; c <= 'Z'; ++c)
    if (f.Contains(static_cast<base::Byte>(c))) letters.Append(static_cast<base::Byte>(c));
  const int m = letters.Length();
  for (std::uint64_t k = 0; k < static_cast<std::uint64_t>(budget); ++k) {
    if (k >= (1ull << m)) return 1;
    // The counter's first character is the most significant.
    std::uint32_t bits = 0;
    for (int i = 0; i < m; ++i)
      if ((k >> (m - 1 - i)) & 1) bits |= 1u << i;
    if (!RewritingValue(f, letters, bits)) {
      if (falsifying) *falsifying = k;
      return 0;
    }
  }
  return -1;
}

// An assignment's values read as a base-2 number, the first letter most significant.
std::uint64_t NumberOf(const Assignment& a) {
  std::uint64_t n = 0;
  for (char c : a.values.Str()) n = 2 * n + (c == '1' ? 1 : 0);
  return n;
}

// The random sequents in four parts, each a test of its own, so that they run side by side.
class RandomTruthTableTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomTruthTableTest, AgreesWithTheRewritingOnRandomSequents) {
  SequentGenerator gen(20240611);
  std::mt19937 rng(7);
  int compared = 0, valid = 0;
  for (int round = 0; round < 1200; ++round) {
    const int letters = 1 + round % 27;
    int known = -1;
    const Text<80> s(gen.Next(letters, known));
    if (round % 4 != GetParam()) continue;
    const std::string shown = Utf8(s);
    const bool fast = SequentIsValid(s);
    if (known == 1) {
      EXPECT_TRUE(fast) << shown;
    }

    TruthProgram program;
    ASSERT_TRUE(CompileSequent(s, program)) << shown;
    const Text<162> formula = SequentFormula(s);
    const int m = program.letters.Length();
    std::uint64_t falsifying = 0;
    const int reference = RewritingWithin(s, m <= 8 ? 256 : 500, &falsifying);
    if (reference >= 0) {
      EXPECT_EQ(fast, reference == 1) << shown;
      Assignment found;
      EXPECT_EQ(FirstFalsifyingAssignment(s, found), reference == 0) << shown;
      if (reference == 0) {
        EXPECT_EQ(found.letters, program.letters) << shown;
        EXPECT_EQ(NumberOf(found), falsifying) << shown;
      }
      EXPECT_EQ(SequentIsValidByRewriting(s), reference == 1) << shown;
      ++compared;
      valid += reference;
    }
    // Single assignments, for the sequents too large to enumerate by rewriting.
    for (int k = 0; k < 8; ++k) {
      std::uint32_t bits = static_cast<std::uint32_t>(rng());
      std::uint64_t words[27];
      for (int i = 0; i < m; ++i) words[i] = (bits >> i) & 1 ? ~0ull : 0;
      EXPECT_EQ((EvaluateWord(program, words) & 1) == 1,
                RewritingValue(formula, program.letters, bits))
          << shown;
    }
  }
  // The comparison must have covered both answers in earnest.
  EXPECT_GT(compared, 160);
  EXPECT_GT(valid, 60);
  EXPECT_LT(valid, compared - 60);
}
INSTANTIATE_TEST_SUITE_P(Part, RandomTruthTableTest, ::testing::Range(0, 4));

// Beyond what the rewriting can go through, the blocks against the program run one word at a
// time, in the order of the assignments.
constexpr std::uint64_t kInWordForTest[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                             0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                             0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

TEST(TruthTableTest, TheBlocksAgreeWithTheWordsInOrder) {
  SequentGenerator gen(2411);
  int falsified = 0;
  for (int round = 0; round < 200; ++round) {
    int known = -1;
    const Text<80> s(gen.Next(9 + round % 10, known));
    TruthProgram program;
    ASSERT_TRUE(CompileSequent(s, program)) << Utf8(s);
    const int m = program.letters.Length();
    std::int64_t first = -1;
    std::uint64_t words[27];
    for (std::uint64_t w = 0; w < (m > 6 ? 1ull << (m - 6) : 1) && first < 0; ++w) {
      for (int i = 0; i < m; ++i) {
        const int bit = m - 1 - i;
        words[i] = bit < 6 ? kInWordForTest[bit] : (w >> (bit - 6)) & 1 ? ~0ull : 0;
      }
      const std::uint64_t mask = m >= 6 ? ~0ull : (1ull << (1 << m)) - 1;
      const std::uint64_t f = ~EvaluateWord(program, words) & mask;
      if (f)
        first = static_cast<std::int64_t>((w << 6) | static_cast<unsigned>(std::countr_zero(f)));
    }
    Assignment a;
    EXPECT_EQ(FirstFalsifyingAssignment(s, a), first >= 0) << Utf8(s);
    EXPECT_EQ(SequentIsValid(s), first < 0) << Utf8(s);
    if (first >= 0) {
      EXPECT_EQ(NumberOf(a), static_cast<std::uint64_t>(first)) << Utf8(s);
      ++falsified;
    }
  }
  EXPECT_GT(falsified, 40);
  EXPECT_LT(falsified, 160);
}

}  // namespace
