// The program's prover against the word-for-word reading (literal_prover.hpp): the same
// outcomes, lengths, hints, formulas, node counts and notices, on the sample tasks, the two
// families of long searches, and random propositional sequents short and long.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "reasoning/prover_fixture.hpp"
#include "reasoning/truth_table.hpp"

namespace {

using namespace reasoning;
using provertest::Asked;

// Random formulas over a few letters: chains without parentheses, groups, negations.
class RandomSequents {
 public:
  explicit RandomSequents(unsigned seed) : rng_(seed) {}

  /// A sequent of up to about `size` letter occurrences over two to four letters.
  std::string Next(int size) {
    letters_ = 2 + static_cast<int>(rng_() % 3);
    std::string s;
    const int antecedent = static_cast<int>(rng_() % 4) + size / 8;
    for (int i = 0; i < antecedent; ++i) s += (i ? "," : "") + Formula(1 + Below(size / 3));
    return s + "├" + Formula(1 + Below(size / 2));
  }

 private:
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  char Letter() { return static_cast<char>('A' + rng_() % static_cast<unsigned>(letters_)); }
  std::string Formula(int k) {
    if (k <= 1) return (rng_() % 4 == 0 ? "¬" : "") + std::string(1, Letter());
    static const char* ops[] = {"&", "v", "»"};
    const int left = 1 + Below(k - 1);
    const std::string body = Formula(left) + ops[rng_() % 3] + Formula(k - left);
    switch (rng_() % 6) {
      case 0:
      case 1:
        return body;
      case 2:
        return "¬(" + body + ")";
      default:
        return "(" + body + ")";
    }
  }

  std::mt19937 rng_;
  int letters_ = 3;
};

class CompareTest : public provertest::ProverTest {
 protected:
  static void ExpectSame(const std::string& s, ProverMode mode, std::int64_t budget) {
    const Asked fast = Ask(s, mode, budget);
    const Asked literal = AskLiterally(s, mode, budget);
    const std::string where = s + " mode " + std::to_string(static_cast<int>(mode));
    EXPECT_EQ(fast.answer.outcome, literal.answer.outcome) << where;
    EXPECT_EQ(fast.answer.length, literal.answer.length) << where;
    EXPECT_EQ(fast.Hint(), literal.Hint()) << where;
    EXPECT_EQ(fast.Formula(), literal.Formula()) << where;
    EXPECT_EQ(fast.answer.nodeCount, literal.answer.nodeCount) << where;
    EXPECT_EQ(fast.notices, literal.notices) << where;
  }
  static void ExpectSameInEveryMode(const std::string& s, std::int64_t budget) {
    for (ProverMode mode : {ProverMode::kHint, ProverMode::kLength, ProverMode::kModusPonensFormula,
                            ProverMode::kNegationFormula}) {
      ExpectSame(s, mode, budget);
      if (HasFailure()) return;
    }
  }
};

TEST_F(CompareTest, SampleTasksFamiliesAndSpecialCases) {
  for (const char* s : {"A&B├B&A", "├A»(B»A)", "AvB├BvA", "A&B,C├B&C", "A»B,B»C├A»C", "├¬(A&¬A)",
                        "A»B├¬B»¬A", "├Av¬A", "├((AvA)»(C»A))&((K»K)&((L»L)&(D»(E»D))))",
                        "B├(A&Bv¬A&B)&B", "Q&R,¬(Q&R),¬W»(Q&R),Y,Y»¬X├¬X"})
    ExpectSameInEveryMode(s, kDefaultNodeBudget);
  for (int n = 2; n <= 3; ++n) {
    ExpectSame(provertest::Chain(n), ProverMode::kLength, kDefaultNodeBudget);
    ExpectSame(provertest::Choice(n), ProverMode::kLength, kDefaultNodeBudget);
  }
  // More than twelve letters: validity worked out word by word.
  for (const char* s : {"A,B,C,D,E,F,G,H,I,J,K,L,M├M&A", "A&B&C&D&E&F&G&H&I&J&K&L&M├(MvA)&(A»B)",
                        "A»B,B»C,C»D,D»E,E»F,F»G,G»H,H»I,I»J,J»K,K»L,L»M,A├M"})
    ExpectSameInEveryMode(s, 3000);
  // Premises that would be too long, and a search that gives up at its budget.
  ExpectSame(provertest::Choice(5), ProverMode::kLength, 3000);
  ExpectSame(provertest::Chain(5), ProverMode::kHint, 3000);
}

// The random sequents in four parts, each a test of its own, so that they run side by side.
class RandomCompareTest : public CompareTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomCompareTest, RandomSequents) {
  RandomSequents random(7);
  for (int i = 0; i < 600 && !HasFailure(); ++i) {
    const std::string s = random.Next(i % 3 == 2 ? 20 : 6);
    if (i % 4 != GetParam() || harness::Cp(s).size() > 80) continue;
    const bool valid = SequentIsValid(base::Text<80>(harness::T(s)));
    ExpectSameInEveryMode(s, valid ? 2000 : 200);
  }
}
INSTANTIATE_TEST_SUITE_P(Part, RandomCompareTest, ::testing::Range(0, 4));

}  // namespace
