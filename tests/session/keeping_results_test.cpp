// The student's results survive whatever ends the program: an error is saved as it is counted,
// a signal saves the results file (or takes away one still empty), a save that fails keeps the
// old file and leaves nothing beside it, and a folder that takes no results file is found out
// before any work is done.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "console/file_faults.hpp"
#include "harness/session.hpp"
#include "session/work.hpp"
#include "tasks/results_file.hpp"

namespace {

using console::WriteFault;
using console::WriteStep;
using harness::Cp;
using harness::kReadBack;
using harness::kStart;
using harness::M;
using harness::Session;
using harness::Signed;

// Task 1 cannot be proved: every rule step is refused and counted (the key after the refusal
// only ends its wait).
const std::string kTasks = "1 A├B /1\n2 A├A /1\n";
const std::string kRefusedStep = "<Down><Enter>Rx";

// The results file "ann.RES" with two errors counted.
std::string TwoErrors() {
  return Signed({"1 A├B /1", "2 A├A /1", "%MIINUS=2", "%STUDENT=Ann"});
}

struct FaultGuard {
  explicit FaultGuard(WriteFault f) { console::InjectWriteFault(f); }
  ~FaultGuard() { console::InjectWriteFault(std::nullopt); }
};

TEST(ErrorsKept, AnErrorIsSavedAsItIsCounted) {
  Session s;
  s.PutRawFile("ann.RES", TwoErrors());
  // The keys run out right after the refusal: nothing else runs, as after a kill -9.
  s.Run(kReadBack + kRefusedStep);
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10).rfind(" " + M(msg::kCommandPrompt), 0), 0u) << s.Dump();
  EXPECT_EQ(s.RawFile("ann.RES"), Signed({"1 A├B /1", "2 A├A /1", "%MIINUS=3", "%STUDENT=Ann"}));
  s.Run(kReadBack);
  EXPECT_EQ(s.State().work.ErrorCount, 3);
}

TEST(EndingSignals, SaveTheResultsFileAndEndTheProgram) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    Session s;
    s.PutRawFile("ann.RES", TwoErrors());
    s.RunUntilSignal(kReadBack + "<Down><Enter>", sig);
    EXPECT_TRUE(s.Ended()) << sig;
    EXPECT_EQ(s.ExitCode(), 128 + sig);
    EXPECT_EQ(s.RawFile("ann.RES"), TwoErrors()) << sig;
    EXPECT_FALSE(s.HasFile("ann.RES.new"));
  }
}

TEST(EndingSignals, TakeAwayANewResultsFileThatIsStillEmpty) {
  // In the task-file dialogue and in the name dialogue.
  for (const std::string& keys : {kStart + "ann<Enter>", kStart + "ann<Enter>tasks<Enter>Ann"}) {
    Session s({harness::File{"tasks.TSK", kTasks}});
    s.RunUntilSignal(keys, SIGHUP);
    EXPECT_TRUE(s.Ended()) << keys;
    EXPECT_FALSE(s.HasFile("ann.RES")) << keys;
  }
}

TEST(EndingSignals, LeaveARefusedResultsFileAlone) {
  Session s;
  std::string edited = TwoErrors();
  edited.replace(edited.find("%MIINUS=2"), 9, "%MIINUS=0");
  s.PutRawFile("ann.RES", edited);
  s.RunUntilSignal(kReadBack, SIGTERM);  // during the wait after message 55
  EXPECT_EQ(s.Row(10), M(msg::kResultsChanged));
  EXPECT_EQ(s.RawFile("ann.RES"), edited);
}

TEST(FailingSaves, KeepTheOldResultsFileAndLeaveNothingBehind) {
  const std::vector<WriteFault> faults = {
      {WriteStep::Write, ENOSPC, 10}, {WriteStep::Flush, EIO}, {WriteStep::Rename, EIO}};
  for (const WriteFault& fault : faults) {
    Session s;
    s.PutRawFile("ann.RES", TwoErrors());
    FaultGuard guard(fault);
    s.Run(kReadBack + kRefusedStep);
    EXPECT_TRUE(s.Ended());
    EXPECT_EQ(s.RunTimeError(), "ann.RES: " + std::string(std::strerror(fault.error)));
    EXPECT_EQ(s.RawFile("ann.RES"), TwoErrors());
    EXPECT_FALSE(s.HasFile("ann.RES.new"));
  }
}

TEST(FailingSaves, AFolderThatTakesNoResultsFileIsFoundOutAtTheStart) {
  for (bool existing : {true, false}) {
    Session s({harness::File{"tasks.TSK", kTasks}});
    if (existing) s.PutRawFile("ann.RES", TwoErrors());
    FaultGuard guard(WriteFault{WriteStep::Create, EROFS});
    s.Run(kReadBack + "tasks<Enter>Ann<Enter>");
    EXPECT_TRUE(s.Ended());
    EXPECT_EQ(s.RunTimeError(), "ann.RES: cannot be written: " + std::string(std::strerror(EROFS)));
    EXPECT_EQ(s.KeysRead(), 6) << "ended as the name was given, before the task-file dialogue";
    EXPECT_EQ(s.HasFile("ann.RES"), existing);
  }
}

}  // namespace
