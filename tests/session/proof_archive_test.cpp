// The proof behind every recorded result: the archive "NAME.PRS" beside the results file, as
// sessions of the program write it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness/session.hpp"
#include "tasks/task_proofs.hpp"

namespace {

using harness::Cp;
using harness::kNewFile;
using harness::kReadBack;
using harness::Rule;
using harness::Session;
using harness::Task;

// Task 1 takes one sequent, or two with a weakening first; task 2 three.
const std::string kTasks = "1 A,B├A /1\n2 A,B├A&B /3\n";
const std::string kWeakenFirst = Rule(10) + "A" + "n";
const std::string kNextTask = "Ny";

// An entry of the archive as the program writes it.
std::string Entry(int task, const std::string& proofLines) {
  return "%TASK=" + std::to_string(task) + "\r\n" + Cp(proofLines);
}
const std::string kTaskOneShort = Entry(1, "A,B├A\r\nAx\r\n0\r\n");
const std::string kTaskTwo =
    Entry(2, "A,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B├B\r\nAx\r\n0\r\n");

Session WithTasks() {
  return Session({harness::File{"tasks.TSK", kTasks}});
}

TEST(ProofArchive, EveryRecordedResultKeepsItsProof) {
  Session s = WithTasks();
  s.Run(kNewFile + Task(1) + kWeakenFirst + kNextTask + "<Down><Enter>" + Rule(1) + "A<Right>A" +
        "Qy");
  ASSERT_TRUE(s.Ended()) << s.Dump();
  const std::string longer = Entry(1, "A,B├A\r\nS+\r\n1\r\nA├A\r\nAx\r\n0\r\n");
  EXPECT_EQ(s.RawFile("ann.PRS"), longer + kTaskTwo);
  EXPECT_NE(s.FileText("ann.RES").find("1 A,B├A #2/1"), std::string::npos);
  // The archive reads back as the proofs the results file records.
  const auto entries = tasks::ReadTaskProofs(s.RawFile("ann.PRS"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].check.Ok());
  EXPECT_EQ(entries[0].proof.nodes.size(), 2u);

  // A shorter proof replaces the task's proof in its place; a longer one changes nothing.
  s.Run(kReadBack + Task(1) + "A" + kNextTask + "<Enter>" + kWeakenFirst + "Qy");
  ASSERT_TRUE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.RawFile("ann.PRS"), kTaskOneShort + kTaskTwo);
}

TEST(ProofArchive, NothingIsKeptWithoutARecordedResult) {
  // A goal of the student's own, and a task solved after the teacher's help.
  Session s = WithTasks();
  s.Run(kNewFile + "0A>A<Enter>A" + kNextTask + Task(1) + "R<F10>x<Esc>A");  // x: the notice
  EXPECT_TRUE(s.State().work.TeacherHelpUsed);
  EXPECT_EQ(s.Row(10).rfind(harness::M(msg::kProofComplete), 0), 0u) << s.Dump();
  EXPECT_FALSE(s.HasFile("ann.PRS"));
  EXPECT_EQ(s.FileText("ann.RES").find('#'), std::string::npos);
}

TEST(ProofArchive, DamagedEntriesGoAndTheOthersStay) {
  Session s = WithTasks();
  s.Run(kNewFile + "Qy");
  s.PutRawFile("ann.PRS", "stray text\r\n" + kTaskTwo + "%TASK=3\r\nA├A\r\nAx\r\n7\r\n");
  s.Run(kReadBack + Task(1) + "A" + "Qy");
  ASSERT_TRUE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.RawFile("ann.PRS"), kTaskTwo + kTaskOneShort);
}

TEST(ProofArchive, AResultIsSavedOnlyOnceItsProofIsKept) {
  // An archive that is there but cannot be read is never replaced, and one that cannot be
  // written ends the program: either way before the results file records the task.
  for (const std::string blocked : {"ann.PRS", "ann.PRS.new"}) {
    Session s = WithTasks();
    s.Run(kNewFile + "Qy");
    const std::string results = s.RawFile("ann.RES");
    std::filesystem::create_directory(s.Folder() / blocked);
    s.Run(kReadBack + Task(1) + "A");
    EXPECT_TRUE(s.Ended()) << blocked;
    EXPECT_NE(s.RunTimeError().find("ann.PRS"), std::string::npos) << s.RunTimeError();
    EXPECT_EQ(s.RawFile("ann.RES"), results) << blocked;
    EXPECT_TRUE(std::filesystem::is_directory(s.Folder() / blocked)) << blocked;
  }
}

TEST(ProofArchive, ALowerCaseResultsFileHasALowerCaseArchive) {
  Session s = WithTasks();
  s.Run(kNewFile + "Qy");
  std::filesystem::rename(s.Folder() / "ann.RES", s.Folder() / "ann.res");
  s.Run(kReadBack + Task(1) + "A" + "Qy");
  ASSERT_TRUE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.RawFile("ann.prs"), kTaskOneShort);
}

}  // namespace
