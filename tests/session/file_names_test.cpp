// File names typed in any case: a results or task file made on a system whose names ignore case
// is found under the name the student types, as the student sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/session.hpp"
#include "session/work.hpp"
#include "tasks/results_file.hpp"

namespace {

using harness::Cp;
using harness::kStart;
using harness::M;
using harness::Session;
using harness::Signed;

const std::string kTasks = "1 A├A /1\n2 A&B├B&A /5\n";

// The names of the session's folder, sorted.
std::vector<std::string> Names(const Session& s) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(s.Folder()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(NamesInAnyCase, ATaskFileNameFindsTheFileInCapitals) {
  Session s({{"SAMPLE.TSK", kTasks}});
  s.Run(kStart + "ann<Enter>sample<Enter>Ann<Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(13).substr(0, 24), "==== [M52]: SAMPLE.TSK==");
  EXPECT_EQ(s.RawFile("ann.RES"),
            Signed({"1 A├A /1", "2 A&B├B&A /5", "%MIINUS=0", "%STUDENT=Ann"}));
  EXPECT_EQ(Names(s),
            (std::vector<std::string>{"PREDHELP.eng", "PREDMSG.ENG", "SAMPLE.TSK", "ann.RES"}));
}

TEST(NamesInAnyCase, AResultsFileNameFindsYesterdaysFileAndSavesIntoIt) {
  Session s;
  const std::string yesterday = Signed({"1 A├A /1", "%MIINUS=0", "%STUDENT=Alice"});
  s.PutRawFile("ALICE.RES", yesterday);
  s.Run(kStart + "alice<Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_FALSE(s.State().work.NewResultsFile);
  EXPECT_EQ(s.Row(13).substr(0, 23), "==== [M52]: ALICE.RES==");
  EXPECT_FALSE(s.HasFile("alice.RES"));
  // Task 1 proved by an axiom, then quit: the result goes into the file that was found.
  s.Run(kStart + "alice<Enter><Down><Enter>aqy");
  EXPECT_TRUE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.RawFile("ALICE.RES"), Signed({"1 A├A #1/1", "%MIINUS=0", "%STUDENT=Alice"}));
  EXPECT_FALSE(s.HasFile("alice.RES"));
}

TEST(NamesInAnyCase, TheNameAsTypedWinsAndANewFileKeepsTheTypedName) {
  Session s({{"tasks.TSK", kTasks}});
  const std::string other = Signed({"1 A├A #1/1", "%MIINUS=0", "%STUDENT=Al"});
  const std::string own = Signed({"1 A├A /1", "%MIINUS=2", "%STUDENT=Al"});
  s.PutRawFile("AL.RES", other);
  s.PutRawFile("Al.RES", own);
  s.Run(kStart + "Al<Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.State().work.ErrorCount, 2);
  EXPECT_EQ(s.State().work.ResultsFileName.Str(), "Al.RES");

  s.Run(kStart + "Bob<Enter>tasks<Enter>Bob<Enter>");
  EXPECT_TRUE(s.HasFile("Bob.RES"));
  EXPECT_EQ(s.RawFile("Bob.RES"),
            Signed({"1 A├A /1", "2 A&B├B&A /5", "%MIINUS=0", "%STUDENT=Bob"}));
}

TEST(NamesInAnyCase, SeveralResultsFilesInOtherCasesAreNamedAndNoneIsTaken) {
  Session s;
  const std::string upper = Signed({"1 A├A /1", "%MIINUS=0", "%STUDENT=Alice"});
  const std::string mixed = Signed({"1 A├A /1", "%MIINUS=4", "%STUDENT=Alice"});
  s.PutRawFile("ALICE.RES", upper);
  s.PutRawFile("Alice.res", mixed);
  s.Run(kStart + "alice<Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(17), M(msg::kSeveralInOtherCase) + " ALICE.RES Alice.res");
  EXPECT_EQ(s.CellAt(1, 17).fg, 9);
  EXPECT_EQ(s.Cells(1, 5, 15), M(msg::kResultsFileName));  // the name is asked again
  EXPECT_EQ(s.CursorY(), 16);
  EXPECT_FALSE(s.HasFile("alice.RES"));
  EXPECT_EQ(s.RawFile("ALICE.RES"), upper);
  EXPECT_EQ(s.RawFile("Alice.res"), mixed);
  // Another name: the note is gone and the tree area is as it was.
  s.Run(kStart + "alice<Enter>bob<Enter>");
  EXPECT_EQ(s.Cells(1, 5, 10), M(msg::kTaskFileName));
  EXPECT_EQ(s.Row(17), "");
  EXPECT_EQ(s.Backgrounds(17), std::string(80, '7'));
  std::filesystem::remove(s.Folder() / "bob.RES");
  // Typed as one of them is named, it is taken, and the note is gone.
  s.Run(kStart + "alice<Enter>ALICE<Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.State().work.ResultsFileName.Str(), "ALICE.RES");
  EXPECT_EQ(s.Row(13).substr(0, 23), "==== [M52]: ALICE.RES==");
  EXPECT_EQ(s.Row(17).find(M(msg::kSeveralInOtherCase)), std::string::npos);
}

TEST(NamesInAnyCase, SeveralTaskFilesInOtherCasesAreNamedAndTheNameAskedAgain) {
  Session s({{"SAMPLE.TSK", kTasks}, {"sample.tsk", "1 B├B /1\n"}});
  s.Run(kStart + "ann<Enter>Sample<Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(12), M(msg::kSeveralInOtherCase) + " SAMPLE.TSK sample.tsk");
  EXPECT_EQ(s.Cells(1, 5, 10), M(msg::kTaskFileName));
  EXPECT_EQ(s.CursorY(), 11);
  std::filesystem::remove(s.Folder() / "ann.RES");
  s.Run(kStart + "ann<Enter>Sample<Enter>sample.tsk<Enter>Ann<Enter>");
  EXPECT_EQ(s.RawFile("ann.RES"), Signed({"1 B├B /1", "%MIINUS=0", "%STUDENT=Ann"}));
}

}  // namespace
