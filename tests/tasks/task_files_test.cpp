// The pure parts of reading task and results files: file names, the checksum number, and the
// marks and score computed from a task list.
#include "tasks/task_files.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/session.hpp"
#include "session/work.hpp"

namespace {

using harness::T;
using harness::Utf8;
using namespace tasks;

// The results name is cut at its first dot, while a task name that holds a dot is kept as typed.
// An added extension must fit in the 80 characters too, so 80 letters are cut to 76 plus the four
// of ".RES".
TEST(TaskFileNames, ExtensionsAreAddedAndFitTheName) {
  struct Case {
    std::string typed, results, task;
  };
  const std::string long80(80, 'n');
  const std::vector<Case> cases = {
      {"ann", "ann.RES", "ann.TSK"},
      {"ann.txt.x", "ann.RES", "ann.txt.x"},
      {"ann.", "ann.RES", "ann."},
      {"", ".RES", ".TSK"},
      {long80, std::string(76, 'n') + ".RES", std::string(76, 'n') + ".TSK"},
      {std::string(60, 'n') + "." + std::string(19, 'x'), std::string(60, 'n') + ".RES",
       std::string(60, 'n') + "." + std::string(19, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultsFileNameFor(Text<80>(c.typed)).Str(), c.results) << c.typed;
    EXPECT_EQ(TaskFileNameFor(Text<80>(c.typed)).Str(), c.task) << c.typed;
  }
}

TEST(ReadChecksumValue, TakesOnlyASignedDecimalIn32Bits) {
  const std::vector<std::pair<std::string, long long>> good = {{"0", 0},
                                                               {"154728", 154728},
                                                               {"-45", -45},
                                                               {"2147483647", 2147483647LL},
                                                               {"-2147483648", -2147483648LL},
                                                               {"007", 7}};
  for (const auto& [text, expected] : good) {
    std::int32_t v = 1;
    ASSERT_TRUE(ReadChecksumValue(text, v)) << text;
    EXPECT_EQ(v, expected) << text;
  }
  for (std::string text : {"", "-", "+5", "12x", "12 ", " 12", "2147483648", "-2147483649",
                           "99999999999", "1-2", "0x10"}) {
    // A refused text must leave the caller's value alone; starting at 1 shows up a reset to 0 or a
    // partly read number, such as the 12 of "12x".
    std::int32_t v = 1;
    EXPECT_FALSE(ReadChecksumValue(text, v)) << "'" << text << "'";
    EXPECT_EQ(v, 1) << text;
  }
}

class ScoreSetUpTest : public ::testing::Test {
 protected:
  void SetLines(const std::vector<std::string>& lines) {
    Work.TaskLineCount = 0;
    // TaskList counts from 1. Lines of an earlier, longer list stay behind TaskLineCount, so only
    // the count ends the list.
    for (const std::string& l : lines) Work.TaskList[++Work.TaskLineCount] = T(l);
  }
  session::WorkState Work;
};

TEST_F(ScoreSetUpTest, MarksAreCutAfterTheHighestTaskNumber) {
  SetLines({"Heading", "1 A├A /1", "2 A&B├B&A #3/5", "", "12 P├P /2", "%MIINUS=0", "%STUDENT=Ann"});
  // Leftover positions, set so that the test sees SetUpScore put them back to 0, 0 and 1.
  Work.TaskTop = 5;
  Work.TaskCurrent = 7;
  Work.TaskRow = 3;
  SetUpScore(Work);
  // One character per task number up to 12: "+" for a recorded length, the number's last digit for
  // a task without one, a blank for a number no line has.
  EXPECT_EQ(Work.TaskStatus.Str(), "1+         2");
  EXPECT_EQ(Work.TaskTop, 0);
  EXPECT_EQ(Work.TaskCurrent, 0);
  EXPECT_EQ(Work.TaskRow, 1);
  EXPECT_TRUE(Work.ScoringActive);
  EXPECT_EQ(Work.ReferenceSum, 8);
  EXPECT_EQ(Work.ScoreTotal, 7);  // 2 x 5 - 3
  EXPECT_EQ(Work.BestLength[2], 3);
  EXPECT_EQ(Work.BestLength[1], 0);
}

TEST_F(ScoreSetUpTest, ALineWithoutReferenceSwitchesScoringOff) {
  SetLines({"1 A├A #1/1", "2 B├B", "3 C├C #2/2"});
  SetUpScore(Work);
  EXPECT_FALSE(Work.ScoringActive);
  EXPECT_EQ(Work.ReferenceSum, 3);
  EXPECT_EQ(Work.TaskStatus.Str(), "+2+");  // results are still marked
  EXPECT_EQ(Work.BestLength[3], 2);
}

TEST_F(ScoreSetUpTest, ShareIsNeverNegativeAndALengthOfZeroIsNoMark) {
  SetLines({"1 A├A #12/5", "2 B├B #0/3", "3 C├C #4/4"});
  SetUpScore(Work);
  // Each share is twice the reference length less the recorded one, cut at 0: 10 - 12 gives 0, 6 -
  // 0 gives 6, 8 - 4 gives 4. Task 2 counts although its mark stays a digit.
  EXPECT_EQ(Work.ScoreTotal, 0 + 6 + 4);
  EXPECT_EQ(Work.TaskStatus.Str(), "+2+");
}

TEST_F(ScoreSetUpTest, TaskNumbersBeyondTheMarksAndTheTableAreKeptSafely) {
  SetLines(
      {"55 A├A #2/1", "61 B├B #3/2", "200 C├C #4/4", "250 D├D #5/5", "0 E├E #1/1", "99999 F├F /1"});
  SetUpScore(Work);
  // Task numbers above kStatusLength do not lengthen the marks. A wrong length ends the test here,
  // before the marks are indexed.
  ASSERT_EQ(Work.TaskStatus.Length(), session::kStatusLength);
  EXPECT_EQ(Work.TaskStatus[55], '+');
  EXPECT_EQ(Work.TaskStatus[54], ' ');
  EXPECT_EQ(Work.BestLength[55], 2);
  EXPECT_EQ(Work.BestLength[61], 3);
  EXPECT_EQ(Work.BestLength[200], 4);
  EXPECT_EQ(Work.ReferenceSum, 1 + 2 + 4 + 5 + 1 + 1);
  EXPECT_EQ(Work.ScoreTotal, 0 + 1 + 4 + 5 + 1);

  SetLines({"55 A├A /1", "3 B├B /1"});
  // Work still holds the results of the first list, so this also shows that a second call shortens
  // the old marks to 55.
  SetUpScore(Work);
  EXPECT_EQ(Work.TaskStatus.Length(), 55);
  EXPECT_EQ(Work.TaskStatus[55], '5');
}

}  // namespace
