#include "reasoning/validity_memo.hpp"

#include <gtest/gtest.h>

#include <string>

#include "harness/session.hpp"
#include "reasoning/truth_table.hpp"

namespace {

using reasoning::ValidityMemo;

TEST(ValidityMemoTest, AnswersAsTheTruthTablesAndWorksOutEachSequentOnce) {
  ValidityMemo memo;
  const char* sequents[] = {"A├A", "A├B", "A»B,B»C├A»C", "P[x]├Q[x]", "├Av¬A", "A&B├C"};
  for (int round = 0; round < 3; ++round)
    for (const char* s : sequents) {
      const base::Text<80> t(harness::T(s));
      EXPECT_EQ(memo.IsValid(t), reasoning::SequentIsValid(t)) << s;
    }
  EXPECT_EQ(memo.Computed(), 6);
}

TEST(ValidityMemoTest, AFullMemoryStartsAfreshAndStillAnswersRight) {
  ValidityMemo memo;
  // X,Y├Z over all letters: valid exactly when Z is X or Y.
  int asked = 0;
  for (char x = 'A'; x <= 'Z' && asked <= static_cast<int>(ValidityMemo::kMaxKept); ++x)
    for (char y = 'A'; y <= 'Z'; ++y)
      for (char z = 'A'; z <= 'Z'; ++z) {
        const std::string s = std::string{x, ','} + y + "├" + z;
        EXPECT_EQ(memo.IsValid(base::Text<80>(harness::T(s))), z == x || z == y) << s;
        ++asked;
      }
  EXPECT_EQ(memo.Computed(), asked);
  // The first ones were forgotten when the memory filled up: asked again, they are worked out.
  EXPECT_TRUE(memo.IsValid(base::Text<80>(harness::T("A,A├A"))));
  EXPECT_EQ(memo.Computed(), asked + 1);
}

}  // namespace
