// What others may leave in the student's folder: named pipes under the names the program reads,
// links under the names it writes, folders in the way of a save, saves cut short, and failing
// writes. None of them makes the program wait, writes outside the folder, or costs the tree.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "console/file_faults.hpp"
#include "harness/session.hpp"
#include "harness/spooler.hpp"
#include "session/fixture.hpp"
#include "tasks/proof_file.hpp"

namespace {

namespace fs = std::filesystem;
using harness::kNewFile;
using harness::kReadBack;
using harness::kStart;
using harness::M;
using harness::Session;

using conjunction::kProved;
using conjunction::RunAgain;

Session Conjunction() {
  return conjunction::Session();
}

void MakePipe(const Session& s, const std::string& name) {
  fs::remove(s.Folder() / name);
  ASSERT_EQ(::mkfifo((s.Folder() / name).c_str(), 0600), 0) << name;
}

// Every name read: the dialogue names the pipe and goes on, or the program ends at once with the
// file named; nothing waits on a pipe.
TEST(FilesInTheWay, APipeUnderANameThatIsReadIsAnsweredAtOnce) {
  Session s = Conjunction();
  MakePipe(s, "ann.RES");
  s.Run(kStart + "ann<Enter>");
  EXPECT_EQ(s.Row(17), M(msg::kNotAFile) + " ann.RES (a named pipe)");
  fs::remove(s.Folder() / "ann.RES");

  MakePipe(s, "pipe.TSK");
  s.Run(kStart + "ann<Enter>pipe<Enter>");
  EXPECT_EQ(s.Row(12), M(msg::kNotAFile) + " pipe.TSK (a named pipe)");
  EXPECT_EQ(s.Cells(1, 5, 10), M(msg::kTaskFileName));

  MakePipe(s, "lemma.PRF");
  RunAgain(s, kNewFile + "<Down><Enter>Llemma<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kNotAFile) + " lemma.PRF (a named pipe)");
  EXPECT_EQ(s.State().proof.Root->premiseCount, 0);

  MakePipe(s, "PREDHELP.eng");
  RunAgain(s, "x");
  EXPECT_EQ(s.Row(10),
            M(msg::kHelpFileMissing) + "PREDHELP.eng (a named pipe)" + M(msg::kGoOnWithoutHelp));

  MakePipe(s, "PREDMSG.ENG");
  RunAgain(s, "x");
  EXPECT_TRUE(s.Ended());
  EXPECT_EQ(s.RunTimeError(), "PREDMSG.ENG: is a named pipe");
}

TEST(FilesInTheWay, AProofFileTooLargeIsNamedAndNotRead) {
  Session s = Conjunction();
  s.PutRawFile("big.PRF", std::string(tasks::kLargestProofFile + 1, 'x'));
  s.Run(kNewFile + "<Down><Enter>Lbig<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kFileTooLarge) + " big.PRF (more than 1 MiB)");
}

// A link planted under every name a save or a printout writes: what it points to stays as it
// was, and what is written is a regular file of the folder.
TEST(FilesInTheWay, NoLinkIsFollowedByASaveOrAPrintout) {
  struct Case {
    const char* planted;
    std::string keys;
    const char* written;
  };
  const Case cases[] = {
      {"ann.RES.new", kNewFile, "ann.RES"},
      {"ann.RES.new", kProved, "ann.RES"},
      {"proof.PRF.new", kProved + "Wproof<Enter>", "proof.PRF"},
      {"proof.PRF", kProved + "Wproof<Enter>y", "proof.PRF"},
      {"proof.PLT.new", kProved + "Pfproof<Enter>", "proof.PLT"},
      {"proof.PLT", kProved + "Pfproof<Enter>y", "proof.PLT"},
      {"PILT.ABI", kProved + "Pfproof<Enter>", "proof.PLT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planted + (" by " + c.keys));
    Session s = Conjunction();
    const fs::path victim = s.Folder().string() + "-victim";
    harness::WriteBytes(victim, "victim\n");
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    fs::create_symlink(victim, s.Folder() / c.planted);
    s.Run(c.keys);
    ASSERT_FALSE(s.Ended()) << s.RunTimeError();
    EXPECT_EQ(harness::ReadBytes(victim), "victim\n");
    EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s.Folder() / c.written)));
    for (const auto& e : fs::directory_iterator(s.Folder()))
      EXPECT_NE(e.path().extension(), ".new") << e.path();
    fs::remove(victim);
  }
}

// A folder in the way of W and P, and a disk that fills up: a message that names the file, and
// the tree and the session go on.
TEST(FilesInTheWay, AWriteThatFailsIsAMessageAndTheTreeStays) {
  Session s = Conjunction();
  fs::create_directory(s.Folder() / "proof.PRF.new");
  fs::create_directory(s.Folder() / "box.PRF");
  s.Run(kProved + "Wproof<Enter>");
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(s.Row(10),
            M(msg::kNotWritten) + " proof.PRF: proof.PRF.new is in the way: it is a folder");
  RunAgain(s, kProved + "Wbox<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kNotWritten) + " box.PRF: is a folder");
  RunAgain(s, kProved + "Wproof<Enter> Wother<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kProofWritten) + " other.PRF");
  EXPECT_TRUE(s.State().proof.Root->proved);

  // A disk that fills up while an unfinished proof is written and printed (a results file read
  // back is not written before a result is recorded).
  RunAgain(s, kNewFile);
  const std::string keys = kReadBack + "<Down><Enter>R<Enter>";
  console::InjectWriteFault(console::WriteFault{console::WriteStep::Write, ENOSPC, 10});
  // The first write to fail is the kept tree of the task, written after the step: it is shown,
  // and the trees are no longer kept while the work goes on.
  s.Run(keys);
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(s.Row(10), M(msg::kNotWritten) + " ann.KEP: No space left on device");
  s.Run(keys + " Wfull<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kNotWritten) + " full.PRF: No space left on device");
  s.Run(keys + " Wfull<Enter> Pffull<Enter>");
  console::InjectWriteFault(std::nullopt);
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(s.Row(10), M(msg::kNotWritten) + " full.PLT: No space left on device");
  EXPECT_FALSE(s.HasFile("full.PRF"));
  EXPECT_FALSE(s.HasFile("full.PLT"));
  EXPECT_EQ(s.State().proof.Root->premiseCount, 2);
}

// A save cut short (a kill, a power cut) leaves NAME.new behind: the next start or write of that
// file takes it away.
TEST(FilesInTheWay, WhatASaveCutShortLeftIsTakenAwayAtTheNextStartOrWrite) {
  Session s = Conjunction();
  s.Run(kNewFile);
  s.PutRawFile("ann.RES.new", "half a results fi");
  s.PutRawFile("proof.PRF.new", "half a pro");
  s.Run(kReadBack);
  EXPECT_FALSE(s.HasFile("ann.RES.new"));
  EXPECT_TRUE(s.HasFile("proof.PRF.new"));
  RunAgain(s, kProved + "Wproof<Enter>");
  EXPECT_FALSE(s.HasFile("proof.PRF.new"));
  EXPECT_EQ(s.Row(10), M(msg::kProofWritten) + " proof.PRF");
}

}  // namespace
