// Reading task lines: their fields, blanking recorded lengths, and the language level of goals.
#include "tasks/task_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/session.hpp"

namespace {

using harness::T;
using harness::Utf8;
using namespace tasks;

TEST(ReadTaskLine, NumberGoalAndFields) {
  struct Case {
    std::string line;
    int number;
    std::string goal;
    bool hasReference;
    int reference;
    std::string referenceText;
    bool hasBest;
    int best;
  };
  const std::vector<Case> cases = {
      {"12 A,B├A&B #4/3", 12, "A,B├A&B", true, 3, "3", true, 4},
      {"3 A&B├BvA /2", 3, "A&B├BvA", true, 2, "2", false, 0},
      {"3 A&B├BvA #3/2", 3, "A&B├BvA", true, 2, "2", true, 3},
      {"5 P&Q", 5, "P&Q", false, 0, "", false, 0},
      {"4 P├P  #1", 4, "P├P", false, 0, "", true, 1},
      {"7 A , B ├ A   /12345678", 7, "A,B├A", true, 12345, "123", false, 0},
      {"8 A├A /x9z", 8, "A├A", true, 0, "x9z", false, 0},  // the text is taken as written
      {"9 A├A #/5", 9, "A├A", true, 5, "5", true, 0},
      {"10 R[x,y]├R[x,y]", 10, "R[x,y]├R[x,y]", false, 0, "", false, 0},
      {"11a A├A", 11, "A├A", false, 0, "", false, 0},  // a label after the number
      {"6A├A", 6, "A├A", false, 0, "", false, 0},      // no blank: the goal follows the digits
      {"13", 13, "", false, 0, "", false, 0},
      {"99999 A├A /1", 32767, "A├A", true, 1, "1", false, 0},
  };
  for (const Case& c : cases) {
    TaskLineFields f = ReadTaskLine(T(c.line));
    EXPECT_EQ(f.taskNumber, c.number) << c.line;
    EXPECT_EQ(Utf8(f.goal), c.goal) << c.line;
    EXPECT_EQ(f.hasReference, c.hasReference) << c.line;
    EXPECT_EQ(f.referenceLength, c.reference) << c.line;
    EXPECT_EQ(Utf8(f.referenceText), c.referenceText) << c.line;
    EXPECT_EQ(f.hasBestLength, c.hasBest) << c.line;
    EXPECT_EQ(f.bestLength, c.best) << c.line;
  }
}

TEST(GoalLanguageLevel, EqualityThenArgumentListsThenNeither) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"A&B├BvA", 0},     {"¬A├A»B", 0},  {"ÅxA├A", 0},         {"P[x]├P[x]", 1},
      {"ÅxP[x]├P[a]", 1}, {"a=b├b=a", 2}, {"P[a],a=b├P[b]", 2}, {"", 0},
  };
  for (const auto& [goal, level] : cases)
    EXPECT_EQ(static_cast<int>(GoalLanguageLevel(T(goal))), level) << goal;
}

TEST(BlankRecordedLength, BlanksFromTheHashToTheSlashAfterIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2 A&B├B&A #7/5", "2 A&B├B&A   /5"},
      {"4 P├P #12", "4 P├P    "},
      {"3 P├P /5 #2", "3 P├P /5   "},  // a slash before the hash does not end the field
      {"5 P├P #3/2 #4/1", "5 P├P   /2 #4/1"},
      {"6 P├P /2", "6 P├P /2"},
      {"# heading", "         "},
  };
  for (const auto& [line, expected] : cases) {
    Text<80> t(T(line));
    BlankRecordedLength(t);
    EXPECT_EQ(Utf8(t), expected) << line;
  }
}

TEST(NumberAfter, ReadsFiveCharactersAfterTheFirstSign) {
  EXPECT_EQ(NumberAfter(T("2 A├A #12/9"), '#'), 12);
  EXPECT_EQ(NumberAfter(T("2 A├A #12/9"), '/'), 9);
  EXPECT_EQ(NumberAfter(T("2 A├A /1234567"), '/'), 12345);
  EXPECT_EQ(NumberAfter(T("2 A├A /x3"), '/'), 0);
  EXPECT_EQ(NumberAfter(T("2 A├A /3 /4"), '/'), 3);
  EXPECT_EQ(NumberAfter(T("2 A├A"), '#'), 0);
}

TEST(TakenOver, RecordedLengthsNulCrAndDollarSignsBecomeBlanks) {
  EXPECT_EQ(Utf8(TakenOver(harness::Cp("1 P├Q #1/1 $"))), "1 P├Q   /1  ");
  EXPECT_EQ(Utf8(TakenOver(std::string("2 A") + '\0' + '\r' + harness::Cp("├A$"))), "2 A  ├A ");
  // A line that begins with "$" is the teacher's and is not taken over at all.
  EXPECT_FALSE(IsKept(TakenOver("$KS=1")));
}

// A recorded length goes into the line without cutting it: at 79 characters its blanks make
// room, then what follows the reference length; a line that cannot hold it stays as it is.
TEST(WithRecordedLength, TheLineKeepsWhatItSays) {
  const auto padded = [](std::string head, std::string tail) {
    const size_t goal = 79 - harness::Cp(head).size() - tail.size();
    return head + std::string(goal, 'A') + tail;
  };
  struct Case {
    std::string line;
    std::string digits;
    std::string expected;  // empty: no room
  };
  const std::vector<Case> cases = {
      {"1 A├A /1", "4", "1 A├A #4/1"},
      {"1 A├A   /1", "4", "1 A├A   #4/1"},
      {"1 A├A #9/1", "12", "1 A├A #12/1"},
      {"1 A├A", "3", "1 A├A  #3"},
      {"6A├A /2", "3", "6A├A #3/2"},
      {"6A├A", "3", "6A├A#3"},  // a blank would end the task number
      // A full line: its blanks go from the right, the first one after the number stays.
      {padded("7 ├", "   /12"), "4", padded("7 ├", " #4/12")},
      {padded("7 A, ├", "  /12"), "15", "7 A,├" + std::string(68, 'A') + "#15/12"},
      // No blank to spare: the text after the reference length goes.
      {padded("8 ├", "/3 (easy)"), "4", padded("8 ├", "#4/3 (eas")},
      // Nothing to spare: the reference length is never given up.
      {padded("9 ├", "/12"), "4", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<Text<79>> recorded = WithRecordedLength(Text<79>(T(c.line)), c.digits);
    if (c.expected.empty()) {
      EXPECT_FALSE(recorded.has_value());
      continue;
    }
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(Utf8(*recorded), c.expected);
    const TaskLineFields before = ReadTaskLine(Text<79>(T(c.line)));
    const TaskLineFields after = ReadTaskLine(*recorded);
    EXPECT_EQ(after.referenceLength, before.referenceLength);
    EXPECT_EQ(Utf8(after.goal), Utf8(before.goal));
    EXPECT_EQ(std::to_string(after.bestLength), c.digits);
  }
}

}  // namespace
