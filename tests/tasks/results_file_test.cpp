/*
 * Checks the text built for the results file from a task list, and the checksum that ends it. The
 * tests load the shared Work state through SetLines and pass it to ResultsFileContents or
 * ResultsChecksum. The first of these also changes Work, putting the error count into the
 * "%MIINUS=" line, so a checksum to compare with the file has to be taken after the contents are
 * built.
 */
#include "tasks/results_file.hpp"

#include <gtest/gtest.h>

#include "harness/session.hpp"
#include "session/work.hpp"

namespace {

using harness::T;
using namespace tasks;

class ResultsFileTest : public ::testing::Test {
 protected:
  // The list counts from 1. Slots past the new TaskLineCount keep their old text, so the count
  // alone bounds the list.
  void SetLines(const std::vector<std::string>& lines) {
    Work.TaskLineCount = 0;
    for (const std::string& l : lines) Work.TaskList[++Work.TaskLineCount] = T(l);
  }
  session::WorkState Work;
};

TEST_F(ResultsFileTest, WritesTheLinesTheErrorCountAndTheChecksum) {
  SetLines({"1 A├A /1", "", "2 A&B├B&A    /5", "%MIINUS=0", "%STUDENT=Ann"});
  Work.ErrorCount = 3;
  std::string contents = ResultsFileContents(Work);
  std::string expected = harness::Cp("1 A├A /1\n\n2 A&B├B&A    /5\n%MIINUS=3\n%STUDENT=Ann\n$KS=") +
                         std::to_string(ResultsChecksum(Work)) + "\n";
  EXPECT_EQ(contents, expected);
  EXPECT_EQ(Work.TaskList[4].Str(), "%MIINUS=3");
}

TEST_F(ResultsFileTest, ChecksumCoversEveryCharacterAndEmptyLinePlaces) {
  SetLines({"1 A├A /1", "2 B├B /1", "%MIINUS=0", "%STUDENT=Ann"});
  const std::int32_t original = ResultsChecksum(Work);
  // Text positions count from 1 too: the third character of "1 A├A /1" is the A before the
  // turnstile.
  Work.TaskList[1].Set(3, 'B');
  EXPECT_NE(ResultsChecksum(Work), original);
  Work.TaskList[1].Set(3, 'A');
  EXPECT_EQ(ResultsChecksum(Work), original);
  Work.TaskList[4] = T("%STUDENT=Anna");
  EXPECT_NE(ResultsChecksum(Work), original);
  // Lines holding "$" are not covered; empty lines count by their place.
  SetLines({"1 A├A", "", "x"});
  const std::int32_t withGapAt2 = ResultsChecksum(Work);
  // Both lists hold the same texts; just the place of the empty line differs.
  SetLines({"1 A├A", "x", ""});
  EXPECT_NE(ResultsChecksum(Work), withGapAt2);
  SetLines({"1 A├A", "$ anything"});
  const std::int32_t withDollar = ResultsChecksum(Work);
  Work.TaskList[2] = T("$ something else");
  EXPECT_EQ(ResultsChecksum(Work), withDollar);
}

TEST_F(ResultsFileTest, ChecksumWrapsWithoutOverflowFaults) {
  SetLines({});
  // Fills 200 full lines, 15800 characters of code 254.
  for (int i = 1; i <= 200; ++i)
    Work.TaskList[++Work.TaskLineCount] = base::Text<79>(std::string(79, static_cast<char>(0xFE)));
  std::int32_t a = ResultsChecksum(Work);
  EXPECT_EQ(ResultsChecksum(Work),
            a);  // deterministic, and no undefined overflow under the sanitizers
}

}  // namespace

namespace {

// Results files written once must verify forever: the checksum of a known list is pinned.
TEST_F(ResultsFileTest, ChecksumConstantsNeverChange) {
  SetLines({"1 A├A /1", "", "%MIINUS=0", "%STUDENT=Ann"});
  EXPECT_EQ(ResultsChecksum(Work), 108528);
}

}  // namespace
