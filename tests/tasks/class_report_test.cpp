// The reports on a class beyond one file: a table of many tasks and long names within 80
// columns, the summary's medians, and the files and proofs that are alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/session.hpp"
#include "tasks/grade_report.hpp"
#include "tasks/grading.hpp"
#include "tasks/likeness.hpp"
#include "tasks/text_table.hpp"

namespace {

using harness::Cp;
using harness::Signed;
using tasks::GradedFile;

// A graded file of the lines, with its archive.
GradedFile Graded(const std::string& name, const std::vector<std::string>& lines,
                  const std::string& archiveUtf8) {
  // CheckProofs works on f in place, so the lines have to be graded before the archive is held
  // against them.
  GradedFile f = tasks::GradeContents(name, Signed(lines));
  tasks::CheckProofs(f, Cp(archiveUtf8));
  return f;
}

// Proofs of A,B├A&B (reference length 3): the shortest, and one with a weakening more.
std::string Shortest(int task, const std::string& a = "A", const std::string& b = "B") {
  const std::string g = a + "," + b;
  // A proof is written from the goal down: sequent, rule, number of premises, then each premise in
  // the same form. Here ├& has 2 premises and each is an axiom with 0, so it holds three sequents,
  // the length recorded as #3.
  return "%TASK=" + std::to_string(task) + "\r\n" + g + "├" + a + "&" + b + "\r\n├&\r\n2\r\n" + g +
         "├" + a + "\r\nAx\r\n0\r\n" + g + "├" + b + "\r\nAx\r\n0\r\n";
}
std::string Weakened(int task, const std::string& a = "A", const std::string& b = "B") {
  const std::string g = a + "," + b;
  // The left premise is reached through S+, whose one premise is the axiom a├a. That makes four
  // sequents, so files with this archive record #4 against the reference of 3.
  return "%TASK=" + std::to_string(task) + "\r\n" + g + "├" + a + "&" + b + "\r\n├&\r\n2\r\n" + g +
         "├" + a + "\r\nS+\r\n1\r\n" + a + "├" + a + "\r\nAx\r\n0\r\n" + g + "├" + b +
         "\r\nAx\r\n0\r\n";
}

TEST(ClassReport, ATableOfManyTasksAndLongNamesFitsEightyColumns) {
  std::vector<std::string> lines;
  std::string archive;
  for (int n = 1; n <= 30; ++n) {
    // Task 7 alone has the longer proof. The same test on n picks its recorded length and its
    // archive, so the two agree for each task.
    lines.push_back(std::to_string(n) + " A,B├A&B #" + std::to_string(n == 7 ? 4 : 3) + "/3");
    archive += n == 7 ? Weakened(n) : Shortest(n);
  }
  lines.push_back("%MIINUS=0");
  lines.push_back("%STUDENT=Annabel Marguerite Lee-Featherstonehaugh of the Northern Group");
  std::vector<GradedFile> files = {
      Graded("a-results-file-with-a-name-that-goes-on-and-on.RES", lines, archive)};
  ASSERT_EQ(files[0].solved, 30);
  const std::string table = tasks::GradeTable(files);
  // The loop counts on the table ending in a line end: without one, find would give npos, and npos
  // + 1 is 0, which starts again at the top.
  for (size_t start = 0; start < table.size();) {
    const size_t end = table.find('\n', start);
    const std::string line = table.substr(start, end - start);
    // Columns are compared, not bytes, since ├ and … take three bytes each in UTF-8.
    EXPECT_LE(tasks::Columns(line), 80u) << line;
    start = end + 1;
  }
  // Every task's column is there, in two groups, the names cut where they had to be.
  for (int n = 1; n <= 30; ++n)
    EXPECT_NE(table.find(" " + std::to_string(n) + " "), table.find(" " + std::to_string(n) + "\n"))
        << n << "\n"
        << table;
  size_t groups = 0;
  // The line end in the search text keeps "FILE" to the start of a line, and at + 1 moves past the
  // header just counted.
  for (size_t at = table.find("\nFILE "); at != std::string::npos;
       at = table.find("\nFILE ", at + 1))
    ++groups;
  EXPECT_EQ(groups, 3u) << table;  // the students, and the lengths in two groups
  EXPECT_NE(table.find("  Annabel Marg"), std::string::npos) << table;
  EXPECT_NE(table.find("…"), std::string::npos) << table;
}

TEST(ClassReport, TheSummaryGivesTheMedianAgainstTheReference) {
  std::vector<GradedFile> files;
  // With an even count the two middle lengths decide: of 3, 4, 4, 7 they are 4 and 4, so the
  // median is 4, where the mean would be 4.5.
  const std::vector<int> lengths = {3, 4, 4, 7};
  for (size_t i = 0; i < lengths.size(); ++i) {
    const std::string n = std::to_string(i);
    files.push_back(
        tasks::GradeContents(n + ".RES", Signed({"1 A,B├A&B #" + std::to_string(lengths[i]) + "/3",
                                                 "2 A├A /1", "%MIINUS=0", "%STUDENT=S" + n})));
  }
  const std::string summary = tasks::GradeSummary(files);
  EXPECT_NE(summary.find("TASK  GOAL     SOLVED  MEDIAN  REFERENCE\n"
                         "   1  A,B├A&B  4 of 4       4          3\n"
                         "   2  A├A      0 of 4       -          1\n"),
            std::string::npos)
      << summary;
  files.pop_back();
  files.erase(files.begin());
  EXPECT_NE(tasks::GradeSummary(files).find("   1  A,B├A&B  2 of 2       4          3\n"),
            std::string::npos);
  // The lengths are now 3 and 4, and halfway between them is 3.5. The change is made in the graded
  // file, so the summary has to work from recordedLength and not from the signed text.
  files.front().tasks.front().recordedLength = 3;
  EXPECT_NE(tasks::GradeSummary(files).find("   1  A,B├A&B  2 of 2     3.5          3\n"),
            std::string::npos);
}

TEST(ClassReport, CopiesAreToldWhereAgreementSaysSomething) {
  auto with = [&](const std::string& name, const std::string& student, const std::string& proof,
                  const std::string& goal = "A,B├A&B", int errors = 0) {
    return Graded(
        name, {"1 " + goal + " #4/3", "%MIINUS=" + std::to_string(errors), "%STUDENT=" + student},
        proof);
  };
  struct Case {
    std::string name;
    std::vector<GradedFile> files;
    std::string alike;  // empty: nothing is told
  };
  // The first pair differs in nothing but the file name, the second also in the student, the third
  // in the goal's letters too, which leaves the shape of the proof to compare. The last two pairs
  // hold the shortest proof: agreement on it is told when both files have two errors, and not when
  // they have none.
  const std::vector<Case> cases = {
      {"a copy under another name",
       {with("a", "Ann", Weakened(1)), with("b", "Ann", Weakened(1))},
       "the same file, the same proof archive"},
      {"another name, the same longer proof",
       {with("a", "Ann", Weakened(1)), with("b", "Bea", Weakened(1))},
       "the same results apart from the name, the same proof archive"},
      {"a variant of the task with a proof of the same shape",
       {with("a", "Ann", Weakened(1)), with("b", "Bea", Weakened(1, "C", "D"), "C,D├C&D")},
       "proofs alike in shape of task 1"},
      {"shortest proofs agree",
       {Graded("a", {"1 A,B├A&B #3/3", "%MIINUS=0", "%STUDENT=Ann"}, Shortest(1)),
        Graded("b", {"1 A,B├A&B #3/3", "%MIINUS=0", "%STUDENT=Bea"}, Shortest(1))},
       ""},
      {"the same shortest proofs after the same errors",
       {Graded("a", {"1 A,B├A&B #3/3", "%MIINUS=2", "%STUDENT=Ann"}, Shortest(1)),
        Graded("b", {"1 A,B├A&B #3/3", "%MIINUS=2", "%STUDENT=Bea"}, Shortest(1))},
       "the same results apart from the name, the same proof archive"},
  };
  for (const Case& c : cases) {
    const std::vector<tasks::Likeness> found = tasks::FindLikenesses(c.files);
    if (c.alike.empty()) {
      EXPECT_TRUE(found.empty()) << c.name;
      continue;
    }
    // All that is alike in a pair comes in one Likeness, its parts joined by commas. The check
    // stops the test here because found[0] is read next.
    ASSERT_EQ(found.size(), 1u) << c.name;
    EXPECT_EQ(tasks::LikenessText(found[0]), c.alike) << c.name;
  }
  // A task without a proof behind it has no proof to compare: only the results are alike.
  const std::vector<GradedFile> unproven = {with("a", "Ann", Weakened(1)), with("b", "Bea", "")};
  const std::vector<tasks::Likeness> found = tasks::FindLikenesses(unproven);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(tasks::LikenessText(found[0]), "the same results apart from the name");
}

}  // namespace
