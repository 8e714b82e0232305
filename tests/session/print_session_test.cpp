// Command P as the student uses it: the choice of printer or file, the ".PLT" file and its name
// dialogue, the printer through a stand-in spooler and through a private scheduler, and the
// scratch file of the canvas, which is gone after every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness/session.hpp"
#include "harness/spooler.hpp"
#include "session/fixture.hpp"
#include "tree/node.hpp"

namespace {

namespace fs = std::filesystem;
using harness::Cp;
using harness::kNewFile;
using harness::M;
using harness::Session;

using conjunction::kProved;
using conjunction::RunAgain;

Session Conjunction() {
  return conjunction::Session();
}

// The printout of the proof: one strip of four rows between its rule and margins; in code page
// 437 with CR LF as a ".PLT" file holds it, or in UTF-8 with LF as the spooler gets it.
std::string ExpectedPrintout(bool forSpooler = false) {
  const std::string end = forSpooler ? "\n" : "\r\n";
  auto row = [&](const std::string& utf8) {
    const std::string padding(80 - Cp(utf8).size(), ' ');
    return (forSpooler ? utf8 : Cp(utf8)) + padding + end;
  };
  const std::string margin = end + end + end;
  return std::string(54, '-') + end + margin + row("---Ax  ---Ax") + row("A,B├A  A,B├B") +
         row("----------├&") + row("  A,B├A&B") + margin;
}

TEST(PrintSession, ThePrintoutGoesIntoAFileUnderTheNameTyped) {
  Session s = Conjunction();
  s.Run(kProved + "P");
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(s.Row(9), M(msg::kPrintWhere));
  s.Run(kProved + "Px<F1>f");  // other keys ask again
  EXPECT_EQ(s.Row(9), M(msg::kPrintWhere));
  EXPECT_EQ(s.Row(10), M(msg::kPrintFileName) + std::string(10, ' ') + ".PLT");
  EXPECT_EQ(s.CursorX(), static_cast<int>(M(msg::kPrintFileName).size()) + 1);
  EXPECT_EQ(s.CursorY(), 10);
  EXPECT_EQ(s.Beeps(), 0);
  RunAgain(s, kProved + "Pf<Enter>  <Enter>proof<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kPrintWritten) + " proof.PLT");
  // The notice stays until the next key, which is a command: Q asks to quit.
  RunAgain(s, kProved + "Pf<Enter>  <Enter>other<Enter>Q");
  EXPECT_EQ(s.Row(10), M(msg::kQuitQuestion));
  EXPECT_EQ(s.RawFile("proof.PLT"), ExpectedPrintout());
  EXPECT_FALSE(s.HasFile("PILT.ABI"));
  // The tree on the screen is as it was, and moving through it still finds its sequents.
  RunAgain(s, kProved + "Pfproof2<Enter><Left>");
  EXPECT_EQ(s.Row(23), "                                  A,B├A  A,B├B");
  EXPECT_EQ(s.Backgrounds(23, 34, 41), "72222277");
}

TEST(PrintSession, APrintoutNameIsCutToTenCharacters) {
  Session s = Conjunction();
  s.Run(kProved + "Pfabcdefghijkl");
  EXPECT_EQ(s.Row(10), M(msg::kPrintFileName) + "abcdefghij.PLT");
  RunAgain(s, kProved + "Pfabcdefghijkl<Enter>");
  EXPECT_EQ(s.RawFile("abcdefghij.PLT"), ExpectedPrintout());
  RunAgain(s, kProved + "Pf../up<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kCannotOpen));
  EXPECT_FALSE(fs::exists(s.Folder().parent_path() / "up.PLT"));
}

TEST(PrintSession, AnExistingPrintoutIsReplacedOnlyOnY) {
  Session s = Conjunction();
  s.PutRawFile("proof.PLT", "old");
  const std::string asked = kProved + "Pfproof<Enter>";
  s.Run(asked + "xj<Esc>");
  EXPECT_EQ(s.Row(10), M(msg::kOverwriteQuestion));
  EXPECT_EQ(s.Beeps(), 0);
  RunAgain(s, asked + "n");
  EXPECT_EQ(s.RawFile("proof.PLT"), "old");
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " +
                           M(msg::kCommandPrompt));  // printing is left without a word
  RunAgain(s, asked + "y");
  EXPECT_EQ(s.RawFile("proof.PLT"), ExpectedPrintout());
  // Typed in another case, the name finds the same file.
  RunAgain(s, kProved + "PfPROOF<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kOverwriteQuestion));
  RunAgain(s, kProved + "PfPROOF<Enter>y");
  EXPECT_EQ(s.Row(10), M(msg::kPrintWritten) + " proof.PLT");
  EXPECT_FALSE(s.HasFile("PROOF.PLT"));
}

TEST(PrintSession, EscLeavesTheChoiceAndTheNameAndNothingIsWritten) {
  Session s = Conjunction();
  s.Run(kProved + "P<Esc>");
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
  RunAgain(s, kProved + "Pfhalf<Esc>");
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
  EXPECT_FALSE(s.HasFile("half.PLT"));
  EXPECT_FALSE(s.HasFile("PILT.ABI"));
}

TEST(PrintSession, AFileThatCannotBeWrittenIsAMessageAndTheWorkGoesOn) {
  Session s = Conjunction();
  // A folder left under the name the new file takes before it replaces the old one.
  fs::create_directory(s.Folder() / "proof.PLT.new");
  s.Run(kProved + "Pfproof<Enter>");
  ASSERT_FALSE(s.Ended()) << s.RunTimeError();
  EXPECT_EQ(s.Row(10),
            M(msg::kNotWritten) + " proof.PLT: proof.PLT.new is in the way: it is a folder");
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_FALSE(s.HasFile("PILT.ABI"));
  EXPECT_FALSE(s.HasFile("proof.PLT"));
  // A key later the tree is there as it was and the next printout goes through.
  RunAgain(s, kProved + "Pfproof<Enter> Pfother<Enter>");
  EXPECT_EQ(s.Row(10), M(msg::kPrintWritten) + " other.PLT");
  EXPECT_EQ(s.RawFile("other.PLT"), ExpectedPrintout());
  EXPECT_TRUE(s.State().proof.Root->proved);
}

// A stand-in spooler on PATH: lpstat answers "no default destination" to the first questions
// (as many as the file not-ready says) and then names a destination that accepts jobs; lp keeps
// its arguments and input, or fails with the words in the file refuse.
class StandInSpooler : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/turnstile-standin-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    Script("lpstat", R"sh(#!/bin/sh
dir=$(dirname "$0")
if [ "$1" = -d ]; then
  asked=$(($(cat "$dir/asked" 2>/dev/null || echo 0) + 1))
  echo $asked >"$dir/asked"
  if [ $asked -le "$(cat "$dir/not-ready" 2>/dev/null || echo 0)" ]; then
    echo "no system default destination"
    exit 0
  fi
  echo "system default destination: desk"
else
  echo "$2 accepting requests since Thu 24 Dec 2026"
fi
)sh");
    Script("lp", R"sh(#!/bin/sh
dir=$(dirname "$0")
if [ -f "$dir/refuse" ]; then cat "$dir/refuse" >&2; exit 1; fi
echo "$@" >"$dir/lp-arguments"
cat >"$dir/lp-input"
)sh");
    path_.emplace("PATH", dir_.string() + ":/usr/bin:/bin");
  }
  void TearDown() override {
    path_.reset();
    fs::remove_all(dir_);
  }
  void Script(const std::string& name, const std::string& text) {
    harness::WriteBytes(dir_ / name, text);
    ::chmod((dir_ / name).c_str(), 0755);
  }
  fs::path dir_;
  std::optional<harness::ScopedEnv> path_;
};

TEST_F(StandInSpooler, APrinterThatIsNotReadyIsAskedAgainAtEveryKeyUntilEsc) {
  harness::WriteBytes(dir_ / "not-ready", "100");
  Session s = Conjunction();
  s.Run(kProved + "Pp");
  EXPECT_EQ(s.Row(10), M(msg::kPrinterNotReady));
  EXPECT_EQ(s.Beeps(), 1);
  RunAgain(s, kProved + "Ppx<F2><Esc>");
  EXPECT_EQ(s.Beeps(), 3);
  EXPECT_EQ(s.Row(10), M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
  EXPECT_FALSE(fs::exists(dir_ / "lp-input"));
}

TEST_F(StandInSpooler, ThePrintoutGoesToTheSpoolerOnceThePrinterIsReady) {
  harness::WriteBytes(dir_ / "not-ready", "2");
  Session s = Conjunction();
  s.Run(kProved + "Ppxx");
  EXPECT_EQ(s.Row(10), M(msg::kPrinted));
  EXPECT_EQ(s.Beeps(), 2);
  // The notice stays until the next key, which is a command: N asks for another task.
  RunAgain(s, kProved + "PpxxN");
  EXPECT_EQ(s.Row(10), M(msg::kAnotherTask));
  EXPECT_EQ(harness::ReadBytes(dir_ / "lp-arguments"), "-s -t Turnstile\n");
  EXPECT_EQ(harness::ReadBytes(dir_ / "lp-input"), ExpectedPrintout(true));
  EXPECT_FALSE(s.HasFile("PILT.ABI"));
}

TEST_F(StandInSpooler, APrintoutTheSpoolerRefusesIsReportedWithItsReason) {
  harness::WriteBytes(dir_ / "refuse", "lp: The printer or class does not exist.\n");
  Session s = Conjunction();
  s.Run(kProved + "Pp");
  EXPECT_EQ(s.Row(10), M(msg::kPrinterRefused) + " lp: The printer or class does not exist.");
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_FALSE(s.HasFile("PILT.ABI"));
}

// A spooler tool that never answers: it notes its process and sleeps.
class HangingSpooler : public StandInSpooler {
 protected:
  void Hang(const std::string& tool) {
    Script(tool, "#!/bin/sh\necho $$ >\"$(dirname \"$0\")/hung\"\nexec sleep 60\n");
  }
  // Whether the tool that hung is still there; it is stopped here in any case.
  bool StillThere() {
    const std::string pid = harness::ReadBytes(dir_ / "hung");
    if (pid.empty()) return false;
    const pid_t p = std::stoi(pid);
    const bool there = ::kill(p, 0) == 0;
    if (there) ::kill(p, SIGKILL);
    return there;
  }
};

// Esc or an ending signal while the spooler is awaited: the wait ends at once, the tool is
// stopped, and a signal ends the program with its usual save.
TEST_F(HangingSpooler, EscOrASignalEndsTheWaitAndTheToolIsStopped) {
  for (const char* tool : {"lpstat", "lp"}) {
    SCOPED_TRACE(tool);
    Hang(tool);
    Session s = Conjunction();
    s.Run(kProved + "Pp<Esc>");
    ASSERT_FALSE(s.Ended()) << s.RunTimeError();
    EXPECT_EQ(s.Row(10), tool == std::string("lp")
                             ? M(msg::kPrintingGivenUp)
                             : M(msg::kProofComplete) + " " + M(msg::kCommandPrompt));
    EXPECT_FALSE(StillThere());
    fs::remove(dir_ / "hung");

    fs::remove(s.Folder() / "ann.RES");
    s.RunUntilSignal(kProved + "Pp", SIGTERM);
    EXPECT_TRUE(s.Ended());
    EXPECT_EQ(s.ExitCode(), 128 + SIGTERM);
    EXPECT_FALSE(StillThere());
    EXPECT_NE(s.FileText("ann.RES").find("1 A,B├A&B #3/3"), std::string::npos);
    fs::remove(dir_ / "hung");
    Script(tool, tool == std::string("lp") ? "#!/bin/sh\ncat >/dev/null\n"
                                           : "#!/bin/sh\necho 'system default destination: "
                                             "desk'\necho 'desk accepting requests'\n");
  }
}

class PrintSessionSpooler : public harness::PrivateSpooler {};

TEST_F(PrintSessionSpooler, ThePrintoutArrivesAtTheDefaultQueueAsUtf8) {
  AddQueue("capture", true);
  Session s = Conjunction();
  s.Run(kProved + "Pp");
  EXPECT_EQ(s.Row(10), M(msg::kPrinted));
  EXPECT_EQ(Arrived("capture"), ExpectedPrintout(true));
  EXPECT_FALSE(s.HasFile("PILT.ABI"));
}

}  // namespace
