// Naming, making and reading back results files at start-up, as the student sees it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/files.hpp"
#include "harness/session.hpp"
#include "session/work.hpp"
#include "tasks/results_file.hpp"

namespace {

using harness::Cp;
using harness::kNewFile;
using harness::kReadBack;
using harness::kStart;
using harness::M;
using harness::Session;
using harness::Signed;

const std::string kExampleTasks = "1 A├A /1\n2 A&B├B&A #7/5\n";

std::vector<harness::File> TaskFile(const std::string& utf8) {
  return {harness::File{"tasks.TSK", utf8}};
}

TEST(ResultsFileDialogue, AsksForTheResultsFileThenTheTaskFileThenTheName) {
  Session s(TaskFile(kExampleTasks));
  s.Run(kStart);
  EXPECT_EQ(s.Cells(1, 5, 15), M(msg::kResultsFileName));
  EXPECT_EQ(s.CellAt(1, 15).fg, 9);
  EXPECT_EQ(s.Row(14), "<Esc> <Alt>+Help");
  EXPECT_EQ(s.Backgrounds(16), std::string(80, '7'));
  EXPECT_EQ(s.CursorX(), 1);
  EXPECT_EQ(s.CursorY(), 16);
  s.Run(kStart + "ann<Enter>");
  EXPECT_EQ(s.Cells(1, 5, 10), M(msg::kTaskFileName));
  EXPECT_EQ(s.CursorY(), 11);
  EXPECT_TRUE(s.HasFile("ann.RES"));
  EXPECT_EQ(s.RawFile("ann.RES"), "");
  std::filesystem::remove(s.Folder() / "ann.RES");
  s.Run(kStart + "ann<Enter>tasks<Enter>");
  EXPECT_EQ(s.Row(19), M(msg::kStudentName));
  EXPECT_EQ(s.CursorX(), 1);
  EXPECT_EQ(s.CursorY(), 20);
  EXPECT_EQ(s.Row(21), "<Esc> <Alt>+Help");
}

TEST(NewResultsFile, HoldsTheTaskLinesTheErrorLineTheNameAndTheChecksum) {
  Session s(TaskFile(kExampleTasks));
  s.Run(kNewFile);
  ASSERT_FALSE(s.Ended()) << s.Dump();
  // Checksum worked out by hand from the definition with the program's constants.
  EXPECT_EQ(s.RawFile("ann.RES"),
            Cp("1 A├A /1\n2 A&B├B&A   /5\n%MIINUS=0\n%STUDENT=Ann\n$KS=154728\n"));
  EXPECT_EQ(s.RawFile("ann.RES"),
            Signed({"1 A├A /1", "2 A&B├B&A   /5", "%MIINUS=0", "%STUDENT=Ann"}));
  EXPECT_EQ(s.RawFile("tasks.TSK"), Cp(kExampleTasks));
  EXPECT_EQ(s.Row(1).substr(0, 2), "12");
  EXPECT_EQ(s.Cells(56, 72, 1), "Score: (0-0)/6=0%");
  EXPECT_EQ(s.Backgrounds(1), std::string(80, '2'));
  EXPECT_EQ(s.CellAt(1, 1).fg, 1);
}

TEST(NewResultsFile, TakesOverNeitherPercentNorDollarLinesButKeepsTheOthers) {
  Session s(
      TaskFile("Propositional tasks\n%MIINUS=5\n\n1 A├A /1\n$KS=17\n%STUDENT=Eve\n"
               "2 B├B #3/2\n" +
               std::string(100, 'x') + "\n"));
  s.Run(kNewFile);
  EXPECT_EQ(s.RawFile("ann.RES"), Signed({"Propositional tasks", "", "1 A├A /1", "2 B├B   /2",
                                          std::string(79, 'x'), "%MIINUS=0", "%STUDENT=Ann"}));
  EXPECT_EQ(s.State().work.ErrorCount, 0);
}

TEST(NewResultsFile, EscAtTheNameWritesTheFileWithoutANameAndEndsTheStart) {
  Session s(TaskFile(kExampleTasks));
  s.Run(kStart + "ann<Enter>tasks<Enter>Bo<Esc>");
  EXPECT_TRUE(s.Ended());
  EXPECT_EQ(s.ExitCode(), 0);
  EXPECT_EQ(s.RawFile("ann.RES"), Signed({"1 A├A /1", "2 A&B├B&A   /5", "%MIINUS=0", "%STUDENT="}));
  s.Run(kReadBack);
  EXPECT_FALSE(s.Ended());
  EXPECT_EQ(s.Cells(1, 5, 15), "[M51]");  // the task list is shown
}

TEST(NewResultsFile, EscInTheDialoguesEndsTheStart) {
  Session s(TaskFile(kExampleTasks));
  s.Run(kStart + "<Esc>");
  EXPECT_TRUE(s.Ended());
  EXPECT_EQ(s.ExitCode(), 0);
  EXPECT_FALSE(s.HasFile(".RES"));
}

// A start ended in the dialogues of a new results file (a kill, a full disk) leaves it empty:
// it holds no work, so it is made anew instead of locking the student out.
TEST(NewResultsFile, AnEmptyResultsFileIsTakenAsANewOne) {
  Session s(TaskFile(kExampleTasks));
  s.PutRawFile("ann.RES", "");
  s.Run(kReadBack);
  EXPECT_EQ(s.Cells(1, 5, 10), M(msg::kTaskFileName)) << s.Dump();
  s.Run(kNewFile);
  EXPECT_FALSE(s.Ended());
  EXPECT_EQ(s.RawFile("ann.RES"),
            Signed({"1 A├A /1", "2 A&B├B&A   /5", "%MIINUS=0", "%STUDENT=Ann"}));
}

TEST(NewResultsFile, NulAndCarriageReturnBytesOfTheTaskFileBecomeBlanks) {
  Session s;
  s.PutRawFile("tasks.TSK", Cp("1 A├A /1\r\r\n2 B") + std::string(1, '\0') + Cp("├B /1\n"));
  s.Run(kNewFile);
  EXPECT_EQ(s.RawFile("ann.RES"), Signed({"1 A├A /1 ", "2 B ├B /1", "%MIINUS=0", "%STUDENT=Ann"}));
  s.Run(kReadBack);
  EXPECT_EQ(s.Cells(1, 5, 15), "[M51]") << s.Dump();
}

TEST(TaskFileDialogue, AMissingOrOutsideTaskFileIsReportedAndAskedAgain) {
  Session s({harness::File{"tasks.TSK", kExampleTasks}, harness::File{"a\\b.TSK", kExampleTasks}});
  for (std::string name : {"nosuch", "..", "a\\b"}) {
    s.Run(kStart + "ann<Enter>" + name + "<Enter>");
    EXPECT_FALSE(s.Ended()) << name;
    EXPECT_EQ(s.Row(12), M(msg::kCannotOpen)) << name;
    EXPECT_EQ(s.Cells(1, 5, 10), M(msg::kTaskFileName)) << name;
    EXPECT_EQ(s.CursorY(), 11) << name;
    std::filesystem::remove(s.Folder() / "ann.RES");
  }
  EXPECT_EQ(s.Row(11), "a\\b.TSK");
  s.Run(kStart + "ann<Enter>nosuch<Enter>tasks<Enter>Ann<Enter>");
  EXPECT_EQ(s.RawFile("ann.RES"),
            Signed({"1 A├A /1", "2 A&B├B&A   /5", "%MIINUS=0", "%STUDENT=Ann"}));
}

TEST(ResultsFileDialogue, ANameOutsideTheFolderOrWithoutAnyNameIsAskedAgain) {
  Session s(TaskFile(kExampleTasks));
  s.Run(kStart + "a\\b<Enter>");
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(s.Cells(1, 5, 15), M(msg::kResultsFileName));
  EXPECT_EQ(s.CursorY(), 16);
  EXPECT_FALSE(s.HasFile("a\\b.RES"));
  s.Run(kStart + "<Enter>.x<Enter>");
  EXPECT_EQ(s.Beeps(), 2);
  EXPECT_FALSE(s.HasFile(".RES"));
  EXPECT_NE(s.Row(10).rfind(M(msg::kTaskFileName), 0), 0u);
}

// A folder, a named pipe or a device under the name holds no work (a pipe would be waited on for
// good): it is named and another name asked for. Anything else there that cannot be read is a
// run-time error, never replaced.
TEST(ResultsFileDialogue, SomethingThatIsNoFileUnderTheNameIsNamedAndNeverReplaced) {
  Session s(TaskFile(kExampleTasks));
  std::filesystem::create_directory(s.Folder() / "ann.RES");
  ASSERT_EQ(::mkfifo((s.Folder() / "bob.RES").c_str(), 0600), 0);
  s.Run(kStart + "ann<Enter>");
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(s.Row(17), M(msg::kNotAFile) + " ann.RES (a folder)");
  EXPECT_EQ(s.Cells(1, 5, 15), M(msg::kResultsFileName));
  s.Run(kStart + "bob<Enter>");
  EXPECT_EQ(s.Row(17), M(msg::kNotAFile) + " bob.RES (a named pipe)");
  s.Run(kStart + "bob<Enter><BS><BS><BS>carl<Enter>tasks<Enter>Carl<Enter>");
  EXPECT_TRUE(s.HasFile("carl.RES"));
  EXPECT_TRUE(std::filesystem::is_directory(s.Folder() / "ann.RES"));
  std::filesystem::create_symlink(s.Folder() / "nowhere", s.Folder() / "dan.RES");
  s.Run(kStart + "dan<Enter>");
  EXPECT_TRUE(s.Ended());
  EXPECT_EQ(s.RunTimeError(), "dan.RES: cannot be opened for reading: No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(s.Folder() / "nowhere"));
}

TEST(ExistingResultsFile, IsReadBackAsItWasWritten) {
  Session s(TaskFile("Heading\n1 A├A /1\n\n2 A&B├B&A #7/5\n12 P├P /2\n"));
  s.Run(kNewFile);
  const std::string written = s.RawFile("ann.RES");
  const auto lines = s.State().work.TaskList;
  const int count = s.State().work.TaskLineCount;
  const std::string status = s.Row(1);
  s.Run(kReadBack);
  ASSERT_FALSE(s.Ended());
  EXPECT_FALSE(s.State().work.NewResultsFile);
  EXPECT_EQ(s.State().work.TaskLineCount, count);
  for (int i = 0; i <= count; ++i) EXPECT_EQ(s.State().work.TaskList[i], lines[i]) << i;
  EXPECT_EQ(s.Row(1), status);
  EXPECT_EQ(s.Cells(1, 12, 1), "12         2");
  EXPECT_EQ(s.Cells(13, 55, 1), std::string(43, ' '));
  EXPECT_EQ(s.Cells(56, 80, 1), "Score: (0-0)/8=0%        ");
  EXPECT_EQ(s.RawFile("ann.RES"), written);
  EXPECT_EQ(s.Row(13).substr(0, 22), "==== [M52]: ann.RES===");
}

TEST(ExistingResultsFile, BringsBackErrorsResultsAndTheScore) {
  Session s;
  s.PutRawFile("ann.RES", Signed({"1 A├A /1", "2 A&B├B&A #3/5", "%MIINUS=3", "%STUDENT=Ann"}));
  s.Run(kReadBack);
  EXPECT_EQ(s.State().work.ErrorCount, 3);
  EXPECT_EQ(s.State().work.BestLength[2], 3);
  EXPECT_EQ(s.Cells(1, 55, 1), "1+" + std::string(53, ' '));
  EXPECT_EQ(s.Cells(56, 80, 1), "Score: (7-3)/6=67%       ");
}

TEST(ExistingResultsFile, AnEditedFileIsRefusedWithMessage55AndLeftAlone) {
  const std::string good = Signed({"1 A├A /1", "2 A&B├B&A #3/5", "%MIINUS=3", "%STUDENT=Ann"});
  const std::string number =
      good.substr(good.find("$KS=") + 4, good.size() - good.find("$KS=") - 5);
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string e = good;
    e.replace(e.find(from), from.size(), to);
    return e;
  };
  std::vector<std::string> files = {
      edited("#3/5", "#2/5"),
      edited("%MIINUS=3", "%MIINUS=0"),
      edited("Ann", "Bob"),
      edited(number, std::to_string(std::stoi(number) + 1)),
      edited(number, number + "x"),
      edited(number, number + " "),
      edited("$KS=", "$KS= "),
      edited("$KS=" + number, "$KS="),
      good + Cp("3 C├C #1/1\n"),
      // A zero byte adds nothing to the checksum, but reads as the end of a number.
      edited("#3/5", std::string("#\0"
                                 "3/5",
                                 5)),
      edited("%MIINUS=3", std::string("%MIINUS=\0"
                                      "3",
                                      10)),
  };
  // A line that ends in CR before its line end: saved again, it would lose that CR and no
  // longer match.
  std::string endsInCr = Signed({"1 A├A /1\r", "%MIINUS=0", "%STUDENT=Ann"});
  endsInCr.replace(endsInCr.find("\r\n"), 2, "\r\r\n");
  files.push_back(endsInCr);
  for (const std::string& file : files) {
    Session s;
    s.PutRawFile("ann.RES", file);
    s.Run(kReadBack);
    EXPECT_FALSE(s.Ended());
    EXPECT_EQ(s.Row(10), M(msg::kResultsChanged)) << harness::Utf8(file);
    s.Run(kReadBack + "k");
    EXPECT_TRUE(s.Ended());
    EXPECT_EQ(s.ExitCode(), 0);
    EXPECT_EQ(s.RawFile("ann.RES"), file);
  }
}

// The checksum passes over a line that holds "$": a new results file has none, and what such a
// line of an older file says is not trusted, so "#" put into it by hand scores nothing.
TEST(ExistingResultsFile, ALineWithADollarSignCannotBeForged) {
  Session s(TaskFile("1 P├Q /1 $\n2 A├A /1\n"));
  s.Run(kNewFile);
  const std::string made = s.RawFile("ann.RES");
  EXPECT_EQ(made, Signed({"1 P├Q /1  ", "2 A├A /1", "%MIINUS=0", "%STUDENT=Ann"}));
  std::string edited = made;
  edited.replace(edited.find("/1  "), 4, "#1/1");
  s.PutRawFile("ann.RES", edited);
  s.Run(kReadBack);
  EXPECT_EQ(s.Row(10), M(msg::kResultsChanged));

  // A file made from that task file before: the "$" line was never covered.
  std::string old = Signed({"1 P├Q /1 $", "2 A├A /1", "%MIINUS=0", "%STUDENT=Ann"});
  old.replace(old.find("/1 $"), 4, "#1/1 $");
  s.PutRawFile("ann.RES", old);
  s.Run(kReadBack);
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(harness::Utf8(s.State().work.TaskList[1]), "1 P├Q   /1  ");
  EXPECT_EQ(s.Cells(1, 2, 1), "12");
  EXPECT_EQ(s.Cells(56, 72, 1), "Score: (0-0)/2=0%");
  // Nor is an error or name line with "$" one the program wrote.
  s.PutRawFile("ann.RES", Signed({"1 A├A /1", "%MIINUS=0 $", "%STUDENT=Ann"}));
  s.Run(kReadBack);
  EXPECT_EQ(s.Row(10), M(msg::kResultsChanged));
}

// A recorded length makes room in a full line of 79 characters; the reference length stays.
TEST(ExistingResultsFile, AFullTaskLineKeepsItsReferenceLength) {
  const std::string line = "1 A├A" + std::string(71, ' ') + "/12";
  ASSERT_EQ(Cp(line).size(), 79u);
  Session s(TaskFile(line + "\n"));
  s.Run(kNewFile + "<Down><Enter>A");
  const std::string recorded = "1 A├A" + std::string(69, ' ') + "#1/12";
  EXPECT_EQ(s.RawFile("ann.RES"), Signed({recorded, "%MIINUS=0", "%STUDENT=Ann"}));
  s.Run(kReadBack);
  EXPECT_EQ(s.State().work.ReferenceSum, 12);
  EXPECT_EQ(s.Cells(56, 76, 1), "Score: (23-0)/12=192%");
}

TEST(ExistingResultsFile, EmptyLinesAfterTheChecksumLineAreNoEdit) {
  Session s;
  s.PutRawFile("ann.RES", Signed({"1 A├A /1", "%MIINUS=0", "%STUDENT=Ann"}) + "\n\r\n");
  s.Run(kReadBack);
  EXPECT_FALSE(s.Ended());
  EXPECT_EQ(s.Cells(1, 5, 15), "[M51]");
}

TEST(ExistingResultsFile, AFileWithoutItsLinesIsRefusedWithMessage56AndLeftAlone) {
  const std::vector<std::string> files = {
      Signed({"1 A├A /1", "%MIINUS=0"}),
      Signed({"1 A├A /1", "%STUDENT=Ann"}),
      Cp("1 A├A /1\n%MIINUS=0\n%STUDENT=Ann\n"),
      // Saving rewrites the line before the last: any other order would lose a line.
      Signed({"%MIINUS=0", "%STUDENT=Ann", "1 A├A /1"}),
  };
  for (const std::string& file : files) {
    Session s;
    s.PutRawFile("ann.RES", file);
    s.Run(kReadBack);
    EXPECT_EQ(s.Row(10), M(msg::kResultsIncomplete)) << harness::Utf8(file);
    s.Run(kReadBack + "k");
    EXPECT_TRUE(s.Ended());
    EXPECT_EQ(s.ExitCode(), 0);
    EXPECT_EQ(s.RawFile("ann.RES"), file);
  }
}

TEST(LongTaskFiles, KeepTheFirst198LinesSoTheErrorAndNameLinesFit) {
  std::string tasks;
  for (int n = 1; n <= 250; ++n) tasks += std::to_string(n) + " A├A /1\n";
  Session s(TaskFile(tasks));
  s.Run(kNewFile);
  EXPECT_EQ(s.State().work.TaskLineCount, 200);
  EXPECT_EQ(harness::Utf8(s.State().work.TaskList[198]), "198 A├A /1");
  EXPECT_EQ(s.State().work.TaskList[199].Str(), "%MIINUS=0");
  EXPECT_EQ(s.State().work.TaskList[200].Str(), "%STUDENT=Ann");
  EXPECT_EQ(s.State().work.TaskStatus.Length(), 60);
  EXPECT_EQ(s.Cells(1, 51, 1), "12345678901234567890123456789012345678901234567890 ");
  s.Run(kReadBack);
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Cells(1, 5, 15), "[M51]");
  EXPECT_EQ(s.State().work.ReferenceSum, 198);
}

TEST(LongTaskFiles, ResultsOfHighTaskNumbersSurviveReadingAndSaving) {
  Session s;
  const std::string file = Signed(
      {"55 A├A #2/1", "61 B├B #3/2", "250 C├C #4/4", "32767 D├D /1", "%MIINUS=1", "%STUDENT=Ann"});
  s.PutRawFile("ann.RES", file);
  s.Run(kReadBack);
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.State().work.BestLength[61], 3);
  EXPECT_EQ(s.Cells(1, 50, 1), std::string(50, ' '));
  console::SetFileFolder(s.Folder());
  tasks::SaveResults(s.State().work);
  console::SetFileFolder({});
  EXPECT_EQ(s.RawFile("ann.RES"), file);
}

}  // namespace

namespace {

// Leaving the task-file dialogue must not leave an empty results file that would be refused
// (message 56) every time it is named again.
TEST(ResultsFileDialogue, EscAtTheTaskFileTakesTheEmptyResultsFileAway) {
  Session s(TaskFile(kExampleTasks));
  s.Run(kStart + "ann<Enter><Esc>");
  EXPECT_TRUE(s.Ended());
  EXPECT_FALSE(s.HasFile("ann.RES"));
  s.Run(kNewFile);
  EXPECT_FALSE(s.Ended());
  EXPECT_TRUE(s.HasFile("ann.RES"));
}

}  // namespace
