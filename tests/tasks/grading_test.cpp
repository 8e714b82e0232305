// Grading results files: what a verified file says, the task sets, and the table and CSV where
// the program shows no score or the names need care.
#include "tasks/grading.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/session.hpp"
#include "tasks/grade_report.hpp"

namespace {

using harness::Cp;
using tasks::FileStatus;
using tasks::GradedFile;

using harness::Signed;

TEST(Grading, AVerifiedFileSaysWhatTheStudentSees) {
  const GradedFile f =
      tasks::GradeContents("ann.RES", Signed({"Week C", "1 A├A  #1/1", "2 A,B├A&B  #4/3",
                                              "3 B├B /1", "%MIINUS=2", "%STUDENT=Ann Lee"}));
  ASSERT_EQ(f.status, FileStatus::kGraded);
  EXPECT_EQ(f.student, "Ann Lee");
  ASSERT_EQ(f.tasks.size(), 3u);
  // The goal ends before the spaces and the "#", and it is held in the code page, hence Utf8 for
  // the comparison.
  EXPECT_EQ(harness::Utf8(f.tasks[1].goal), "A,B├A&B");
  EXPECT_TRUE(f.tasks[1].solved);
  EXPECT_EQ(f.tasks[1].recordedLength, 4);
  EXPECT_EQ(f.tasks[1].referenceLength, 3);
  // Without a "#" the task is unsolved, yet its reference length still counts in the total of the
  // score below: 1 + 3 + 1 = 5.
  EXPECT_FALSE(f.tasks[2].solved);
  EXPECT_EQ(f.solved, 2);
  EXPECT_EQ(f.errors, 2);
  // 1 + (6 - 4) = 3 of 5, less 2 errors: 20%.
  EXPECT_EQ(f.scoreLine, "Score: (3-2)/5=20%");
  EXPECT_EQ(f.percent, 20);
}

TEST(Grading, FilesThatAreNotGraded) {
  std::string changed = Signed({"1 A├A  #1/1", "%MIINUS=0", "%STUDENT=Ann"});
  // The edit comes after the signing and keeps the file's length, so it is the content alone that
  // no longer fits the checksum.
  changed.replace(changed.find("#1"), 2, "#2");
  EXPECT_EQ(tasks::GradeContents("a", changed).status, FileStatus::kChanged);
  // This text has no %MIINUS or %STUDENT line at all, which is told apart from a signed file that
  // was changed.
  EXPECT_EQ(tasks::GradeContents("a", Cp("1 A├A /1\n")).status, FileStatus::kIncomplete);
  EXPECT_EQ(tasks::GradeContents("a", "").status, FileStatus::kEmpty);
  EXPECT_EQ(tasks::GradeContents("a", std::string(tasks::kLargestResultsFile + 1, '\n')).status,
            FileStatus::kTooLarge);
  const GradedFile missing = tasks::GradeFile("/nonexistent/ann.RES");
  EXPECT_EQ(missing.status, FileStatus::kUnreadable);
  EXPECT_EQ(tasks::StatusText(missing), "cannot be read: No such file or directory");
  EXPECT_EQ(tasks::StatusText(tasks::GradeFile("/")), "cannot be read: is a folder");
}

// A recorded length put by hand into a line the checksum passes over (one with "$") scores
// nothing.
TEST(Grading, ARecordedLengthInALineWithADollarSignDoesNotCount) {
  std::string forged = Signed({"1 P├Q /1 $", "2 A├A #1/1", "%MIINUS=0", "%STUDENT=Ann"});
  forged.replace(forged.find("/1 $"), 4, "#1/1 $");
  const GradedFile f = tasks::GradeContents("ann.RES", forged);
  ASSERT_EQ(f.status, FileStatus::kGraded);
  ASSERT_EQ(f.tasks.size(), 2u);
  // The task stays in the list with its reference length, so the total is 1 + 1 = 2, and the one
  // solved task gives half of it.
  EXPECT_FALSE(f.tasks[0].solved);
  EXPECT_EQ(f.solved, 1);
  EXPECT_EQ(f.scoreLine, "Score: (1-0)/2=50%");
}

TEST(GradeReport, NoScoreWhereTheProgramShowsNone) {
  const std::vector<GradedFile> files = {
      // A task without a reference length: the program shows no score line.
      tasks::GradeContents("a.RES", Signed({"1 A├A  #1", "2 B├B /1", "%MIINUS=0", "%STUDENT=A"})),
      // Reference lengths of 0: a score line without a percentage.
      tasks::GradeContents("b.RES", Signed({"1 A├A  #1/0", "%MIINUS=1", "%STUDENT=B"})),
  };
  EXPECT_FALSE(files[0].scored);
  // The total is 0, so there is nothing to divide by and the line ends without "=" and a
  // percentage.
  EXPECT_EQ(files[1].scoreLine, "Score: (0-1)/0");
  // The two files set different tasks, so each gets a task set with tables of its own. The note on
  // the missing reference length stands under the first set, while the proofs not kept are listed
  // once, after both.
  EXPECT_EQ(tasks::GradeTable(files),
            "Task set 1 of 2: 1 student, 2 tasks\n"
            "  task 1  A├A  no reference length\n"
            "  task 2  B├B  reference length 1\n"
            "\n"
            "FILE   STUDENT  SOLVED  ERRORS  SCORE  PERCENT  PROOFS\n"
            "a.RES  A        1 of 2       0  -            -  not kept\n"
            "\n"
            "FILE   1  2\n"
            "a.RES  1  -\n"
            "No score: a task has no reference length, so Turnstile shows no score line.\n"
            "\n"
            "Task set 2 of 2: 1 student, 1 task\n"
            "  task 1  A├A  reference length 0\n"
            "\n"
            "FILE   STUDENT  SOLVED  ERRORS  SCORE    PERCENT  PROOFS\n"
            "b.RES  B        1 of 1       1  (0-1)/0        -  not kept\n"
            "\n"
            "FILE   1\n"
            "b.RES  1\n"
            "\n"
            "Proofs not kept (no .PRS file beside it), graded by the results file alone:\n"
            "  a.RES\n"
            "  b.RES\n");
  const std::string csv = tasks::GradeCsv(files);
  EXPECT_NE(csv.find("\r\na.RES,graded,A,1,2,1,0,,,,,1:1/-,proofs not kept,,1,\r\n"),
            std::string::npos)
      << csv;
  // The four fields 0,0,,Score: (0-1)/0 are all empty in the row of a.RES, so the columns after
  // them keep their places. "1:1/0" is task 1 with length 1 and reference 0; the "1:1/-" above has
  // no reference.
  EXPECT_NE(
      csv.find("\r\nb.RES,graded,B,2,1,1,1,0,0,,Score: (0-1)/0,1:1/0,proofs not kept,,1,\r\n"),
      std::string::npos)
      << csv;
}

TEST(GradeReport, TaskSetsAreTheTasksSetNotWhatWasSolved) {
  const std::vector<GradedFile> files = {
      tasks::GradeContents("a", Signed({"1 A├A  #1/1", "%MIINUS=0", "%STUDENT=A"})),
      tasks::GradeContents("b", Signed({"Heading", "1 A├A /1", "%MIINUS=0", "%STUDENT=B"})),
      tasks::GradeContents("c", ""),
      tasks::GradeContents("d", Signed({"1 A├A /2", "%MIINUS=0", "%STUDENT=D"})),
      tasks::GradeContents("e", Signed({"1 A ├ A  #1/1", "%MIINUS=0", "%STUDENT=E"})),
  };
  // A heading, a solved mark or spaces inside the goal make no new set, so a, b and e share set 1.
  // The empty file gets 0, and d gets set 2 because its reference length is 2 instead of 1.
  EXPECT_EQ(tasks::TaskSets(files), (std::vector<int>{1, 1, 0, 2, 1}));
}

TEST(GradeReport, NamesInCsvAndTable) {
  // Names a spreadsheet would take for formulas, and file names with quotes, commas and line
  // ends.
  std::vector<GradedFile> files = {
      tasks::GradeContents("say \"hi\",\nall.RES",
                           Signed({"1 A├A /1", "%MIINUS=0", "%STUDENT==HYPERLINK(x)"})),
      tasks::GradeContents("-x.RES", Signed({"1 A├A /1", "%MIINUS=0", "%STUDENT=Ann,Lee"})),
  };
  const std::string csv = tasks::GradeCsv(files);
  // The quotes in the file name are doubled and the whole field is quoted, which lets it hold a
  // comma and a line end. The student's name begins with the second "=" of the line, and an
  // apostrophe goes before it.
  EXPECT_NE(csv.find("\r\n\"say \"\"hi\"\",\nall.RES\",graded,'=HYPERLINK(x),1,"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\r\n'-x.RES,graded,\"Ann,Lee\",1,"), std::string::npos) << csv;
  const std::string table = tasks::GradeTable(files);
  // The table needs neither quoting nor the apostrophe, but a line end in a name would break the
  // row, so it is shown as "?".
  EXPECT_NE(table.find("\nsay \"hi\",?all.RES  =HYPERLINK(x)  "), std::string::npos) << table;
}

}  // namespace
