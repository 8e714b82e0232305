/*
 * Checks a text type whose capacity is part of the type and whose positions start at 1. Whatever
 * exceeds the capacity is cut off silently, and positions outside the text give zero or an empty
 * result instead of an error. Joining does not cut; only storing the result in a smaller text
 * does.
 */
#include "base/text.hpp"

#include <gtest/gtest.h>

namespace {

using base::Text;

TEST(Text, AssignmentCutsToCapacity) {
  Text<3> t("abcdef");
  EXPECT_EQ(t.Str(), "abc");
  Text<2> name(Text<80>("Ax and more"));
  EXPECT_EQ(name.Str(), "Ax");
}

TEST(Text, PositionsAreOneBasedAndZeroOutside) {
  Text<80> t("A&B");
  EXPECT_EQ(t[1], 'A');
  EXPECT_EQ(t[3], 'B');
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[4], 0);
  EXPECT_EQ(t.Pos('&'), 2);
  EXPECT_EQ(t.Pos('v'), 0);
  EXPECT_EQ(t.Pos(Text<80>("&B")), 2);
  EXPECT_EQ(t.Pos(Text<80>("")), 0);
}

TEST(Text, CopyClipsLikeItsDefinition) {
  Text<80> t("abcdef");
  EXPECT_EQ(t.Copy(2, 3).Str(), "bcd");
  EXPECT_EQ(t.Copy(5, 10).Str(), "ef");
  EXPECT_EQ(t.Copy(7, 1).Str(), "");
  // Positions 0 and 1 are asked for, but only position 1 exists, so one character comes back.
  EXPECT_EQ(t.Copy(0, 2).Str(), "a");
  EXPECT_EQ(t.From(4).Str(), "def");
}

TEST(Text, InsertAndDeleteKeepTheCapacity) {
  Text<5> t("abcd");
  // The full result would be "aXYbcd"; the sixth character falls off at capacity 5.
  t.Insert(Text<5>("XY"), 2);
  EXPECT_EQ(t.Str(), "aXYbc");
  t.Delete(2, 2);
  EXPECT_EQ(t.Str(), "abc");
  t.Delete(3, 10);
  EXPECT_EQ(t.Str(), "ab");
  // A position past the end appends.
  t.Insert('z', 9);
  EXPECT_EQ(t.Str(), "abz");
  t.Delete(0, 1);
  EXPECT_EQ(t.Str(), "abz");
}

TEST(Text, JoiningGrowsAndAssigningCuts) {
  Text<4> a("ab");
  Text<80> joined = a + Text<4>("cd") + "ef";
  EXPECT_EQ(joined.Str(), "abcdef");
  Text<4> back = joined;
  EXPECT_EQ(back.Str(), "abcd");
  EXPECT_TRUE(Text<80>("x") == Text<2>("x"));
  EXPECT_FALSE(Text<80>("x") == Text<2>("xy"));
}

}  // namespace
