// Whole sessions of the real program in tmux: starting a results file, proving tasks, quitting,
// coming back to the same results file, and proof files and printouts.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "terminal/tmux_driver.hpp"

namespace {

using terminal_test::Capture;
using terminal_test::TmuxSession;

const std::vector<std::string> kProgram = {TURNSTILE_BIN};

void PutTaskFile(const TmuxSession& t, const std::string& name, const std::string& utf8) {
  std::ofstream out(t.Folder() / name, std::ios::binary);
  out << cp437::FromUtf8(utf8);
}

// Past the title screen and the first help page, the results file "ann.RES" named.
void NameResultsFile(TmuxSession& t) {
  ASSERT_TRUE(t.WaitForText(terminal_test::FortyColumnText("Turnstile"))) << t.LastScreen().Dump();
  t.SendKeys({"Space"});
  ASSERT_TRUE(t.WaitForText("<PgUp>  <PgDn>  <Esc>")) << t.LastScreen().Dump();
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitForText("Name of your results file")) << t.LastScreen().Dump();
  t.SendText("ann");
  t.SendKeys({"Enter"});
}

// From the title screen to the command loop of the first task of "DEMO.TSK" in a new results
// file "ann.RES".
void StartNewResultsFile(TmuxSession& t) {
  NameResultsFile(t);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(t.WaitForText("Name of the task file")) << t.LastScreen().Dump();
  t.SendText("DEMO");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("Your name")) << t.LastScreen().Dump();
  t.SendText("Ann");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("==== Tasks: DEMO.TSK")) << t.LastScreen().Dump();
}

// Waits for the command prompt, with the proof complete or not, and for the program to have
// drawn the whole screen around it.
bool WaitForPrompt(TmuxSession& t, bool complete) {
  auto up = [&](const Capture& c) {
    bool prompt = c.Row(10).find("Command: press its first letter") != std::string::npos;
    bool done = c.Row(10).find("The proof is complete!") != std::string::npos;
    return prompt && done == complete;
  };
  return t.WaitFor(up) && t.WaitUntilSettled() && up(t.LastScreen());
}

// The first line of a results file, as UTF-8.
std::string FirstLine(const TmuxSession& t, const std::string& name) {
  std::string bytes = t.ReadFile(name);
  return cp437::ToUtf8(bytes.substr(0, bytes.find('\n')));
}

// A new results file, and the first task of the list chosen: the command prompt is up.
void StartFirstTask(TmuxSession& t) {
  StartNewResultsFile(t);
  t.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(WaitForPrompt(t, false)) << t.LastScreen().Dump();
}

// Command R, then the keys that choose a rule in the menu.
void ChooseRule(TmuxSession& t, const std::vector<std::string>& keys) {
  t.SendText("r");
  ASSERT_TRUE(t.WaitForText("Choose a rule")) << t.LastScreen().Dump();
  t.SendKeys(keys);
}

void Quit(TmuxSession& t) {
  t.SendText("q");
  ASSERT_TRUE(t.WaitForText("Quit Turnstile?")) << t.LastScreen().Dump();
  t.SendText("y");
  ASSERT_TRUE(t.WaitUntilWrapperDone()) << t.LastScreen().Dump();
  EXPECT_EQ(t.WrappedStatus(), 0);
  EXPECT_EQ(t.RestoreFaults(), "");
}

// Names an existing results file "ann.RES": the task list shows what was recorded.
void RestartWithResults(TmuxSession& t) {
  t.StartWrapped(kProgram);
  NameResultsFile(t);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(t.WaitForText("1 A,B├A #1/1")) << t.LastScreen().Dump();
  EXPECT_EQ(t.LastScreen().Row(1).substr(0, 2), "+2");
  EXPECT_NE(t.LastScreen().Row(1).find("Score: (1-0)/2=50%"), std::string::npos);
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitForText("Start another task?")) << t.LastScreen().Dump();
  t.SendText("n");
  ASSERT_TRUE(t.WaitUntilWrapperDone()) << t.LastScreen().Dump();
  EXPECT_EQ(t.WrappedStatus(), 0);
  EXPECT_EQ(t.RestoreFaults(), "");
}

TEST(WholeSession, AxiomRecordedQuitAndTheTaskShownSolvedTheNextDay) {
  TmuxSession t;
  PutTaskFile(t, "DEMO.TSK", "1 A,B├A /1\n2 A├A /1\n");
  t.StartWrapped(kProgram);
  StartNewResultsFile(t);
  // The rule table of the whole calculus is at the top of the real screen before any goal.
  EXPECT_EQ(t.LastScreen().Row(2).rfind("Γ├A; Γ├B  Γ,A,B├C", 0), 0u) << t.LastScreen().Dump();
  EXPECT_NE(
      t.LastScreen().Row(7).find("═══├Å  ═════Å├  ═══├É  ═════É├  ═══════════R=  ═══S+  ═════S~"),
      std::string::npos)
      << t.LastScreen().Dump();
  t.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(WaitForPrompt(t, false)) << t.LastScreen().Dump();
  EXPECT_NE(t.LastScreen().Row(25).find("A,B├A"), std::string::npos);
  t.SendText("a");
  ASSERT_TRUE(WaitForPrompt(t, true)) << t.LastScreen().Dump();
  EXPECT_NE(t.LastScreen().Row(24).find("══Ax"), std::string::npos) << t.LastScreen().Dump();
  EXPECT_EQ(t.LastScreen().Row(1).substr(0, 2), "+2");
  Quit(t);
  EXPECT_EQ(FirstLine(t, "ann.RES"), "1 A,B├A #1/1");

  // The next day, the same results file (in a fresh terminal).
  TmuxSession next;
  {
    std::ofstream out(next.Folder() / "ann.RES", std::ios::binary);
    out << t.ReadFile("ann.RES");
  }
  RestartWithResults(next);
}

TEST(WholeSession, APageKeyPastTheLastHelpPageRingsTheBell) {
  TmuxSession t;
  t.Start(kProgram);
  ASSERT_TRUE(t.WaitForText(terminal_test::FortyColumnText("Turnstile"))) << t.LastScreen().Dump();
  t.SendKeys({"Space"});
  ASSERT_TRUE(t.WaitForText("<PgUp>  <PgDn>  <Esc>")) << t.LastScreen().Dump();
  EXPECT_EQ(t.Format("#{window_bell_flag}"), "0");
  t.SendKeys({"PageUp"});
  EXPECT_TRUE(t.WaitFor([&](const Capture&) { return t.Format("#{window_bell_flag}") == "1"; }));
}

// A,B├A&B on the screen half proved: ├& (the first rule), then the first premise closed as an
// axiom.
void HalfProveConjunction(TmuxSession& t) {
  ChooseRule(t, {"Enter"});  // the first rule, ├&
  ASSERT_TRUE(t.WaitFor([](const Capture& c) {
    return c.Row(23).find("A,B├A  A,B├B") != std::string::npos &&
           c.Row(10).find("Command") != std::string::npos;
  })) << t.LastScreen().Dump();
  t.SendText("a");
  ASSERT_TRUE(t.WaitForText("═══Ax")) << t.LastScreen().Dump();
}

// A,B├A&B on the screen proved: half, and the second premise closed as an axiom too.
void ProveConjunction(TmuxSession& t) {
  ASSERT_NO_FATAL_FAILURE(HalfProveConjunction(t));
  t.SendKeys({"Right"});
  t.SendText("a");
  ASSERT_TRUE(WaitForPrompt(t, true)) << t.LastScreen().Dump();
}

TEST(WholeSession, AConjunctionProvedWithTheRuleAndTwoAxioms) {
  TmuxSession t;
  PutTaskFile(t, "DEMO.TSK", "1 A,B├A&B /3\n");
  t.StartWrapped(kProgram);
  StartFirstTask(t);
  ASSERT_NO_FATAL_FAILURE(ProveConjunction(t));
  EXPECT_NE(t.LastScreen().Row(22).find("═══Ax  ═══Ax"), std::string::npos)
      << t.LastScreen().Dump();
  Quit(t);
  EXPECT_EQ(FirstLine(t, "ann.RES"), "1 A,B├A&B #3/3");
}

TEST(WholeSession, TheTeachersHintAndTheQuestionAboutALongerProof) {
  TmuxSession t;
  PutTaskFile(t, "DEMO.TSK", "1 A&B├A /2\n");
  t.StartWrapped(kProgram);
  StartFirstTask(t);
  ChooseRule(t, {"Right", "F10"});
  // The first F10 of a task says what it costs; a key goes on to the answer.
  ASSERT_TRUE(t.WaitForText("You asked the teacher: this task is no longer scored"))
      << t.LastScreen().Dump();
  t.SendText("x");
  ASSERT_TRUE(t.WaitFor([](const Capture& c) { return c.Row(10) == "Apply the rule &├"; }))
      << t.LastScreen().Dump();
  // &├, then a weakening that is not needed, then the axiom.
  t.SendKeys({"Right", "Enter"});
  ASSERT_TRUE(WaitForPrompt(t, false)) << t.LastScreen().Dump();
  ChooseRule(t, {"Left", "Left", "Enter"});  // S+, next to the last rule
  ASSERT_TRUE(t.WaitFor([](const Capture& c) {
    return c.Row(21).find("A├A") != std::string::npos;
  })) << t.LastScreen().Dump();
  t.SendText("a");
  ASSERT_TRUE(t.WaitForText("Your proof is longer than it needs to be")) << t.LastScreen().Dump();
  t.SendText("y");
  ASSERT_TRUE(t.WaitForText("Your steps above this sequent are more than needed"))
      << t.LastScreen().Dump();
  EXPECT_EQ(t.LastScreen().Row(10), "This sequent is an axiom: close it with A");
  t.SendText("x");
  ASSERT_TRUE(WaitForPrompt(t, false)) << t.LastScreen().Dump();
  t.SendText("a");
  ASSERT_TRUE(WaitForPrompt(t, true)) << t.LastScreen().Dump();
  Quit(t);
  // The teacher was asked: the task is not recorded.
  EXPECT_EQ(FirstLine(t, "ann.RES"), "1 A&B├A /2");
}

TEST(WholeSession, TheTeachersHintAndTermOnAPredicateTask) {
  TmuxSession t;
  PutTaskFile(t, "DEMO.TSK", "1 Åx(P[x]&Q[x])├ÅxP[x] /4\n");
  t.StartWrapped(kProgram);
  StartFirstTask(t);
  ChooseRule(t, {"F10"});
  ASSERT_TRUE(t.WaitForText("You asked the teacher: this task is no longer scored"))
      << t.LastScreen().Dump();
  t.SendText("x");
  ASSERT_TRUE(t.WaitFor([](const Capture& c) { return c.Row(10) == "Apply the rule ├Å"; }))
      << t.LastScreen().Dump();
  t.SendKeys({"Down", "Right", "Enter"});  // ├Å, the tenth rule
  ASSERT_TRUE(t.WaitForText("Åx(P[x]&Q[x])├P[x]")) << t.LastScreen().Dump();
  ASSERT_TRUE(WaitForPrompt(t, false)) << t.LastScreen().Dump();
  // Å├, and F10 where its term is asked.
  ChooseRule(t, {"Down", "Right", "Right", "Enter"});
  ASSERT_TRUE(t.WaitForText("t=")) << t.LastScreen().Dump();
  t.SendKeys({"F10"});
  ASSERT_TRUE(t.WaitFor([](const Capture& c) {
    return c.Row(10).find("Term for Å├: x") != std::string::npos;
  })) << t.LastScreen().Dump();
  t.SendText("x");
  ASSERT_TRUE(t.WaitForText("P[x]&Q[x]├P[x]")) << t.LastScreen().Dump();
  ASSERT_TRUE(WaitForPrompt(t, false)) << t.LastScreen().Dump();
  Quit(t);
  EXPECT_EQ(FirstLine(t, "ann.RES"), "1 Åx(P[x]&Q[x])├ÅxP[x] /4");
}

TEST(WholeSession, APredicateTaskWithTheUniversalRules) {
  TmuxSession t;
  PutTaskFile(t, "DEMO.TSK", "1 ÅxP[x]├ÅxP[x] /3\n");
  t.StartWrapped(kProgram);
  StartFirstTask(t);
  // ├Å is the tenth rule at this level: down to the second row, then one to the right.
  ChooseRule(t, {"Down", "Right", "Enter"});
  ASSERT_TRUE(t.WaitForText("ÅxP[x]├P[x]")) << t.LastScreen().Dump();
  ASSERT_TRUE(WaitForPrompt(t, false)) << t.LastScreen().Dump();
  // Å├ is the eleventh, with the term x.
  ChooseRule(t, {"Down", "Right", "Right", "Enter"});
  ASSERT_TRUE(t.WaitForText("t=")) << t.LastScreen().Dump();
  t.SendText("x");
  ASSERT_TRUE(t.WaitFor([](const Capture& c) {
    return c.Contains("P[x]├P[x]") && c.Row(10).find("Command") != std::string::npos;
  })) << t.LastScreen().Dump();
  t.SendText("a");
  // The goal is an axiom itself: the teacher asks whether to see where the proof is longer.
  ASSERT_TRUE(t.WaitForText("Your proof is longer than it needs to be")) << t.LastScreen().Dump();
  t.SendText("n");
  ASSERT_TRUE(WaitForPrompt(t, true)) << t.LastScreen().Dump();
  Quit(t);
  EXPECT_EQ(FirstLine(t, "ann.RES"), "1 ÅxP[x]├ÅxP[x] #3/3");
}

// A text of the notation in code page 437, as the program's files hold it.
std::string Cp437(const std::string& utf8) {
  return cp437::FromUtf8(utf8);
}

TEST(WholeSession, AProofWrittenLinkedIntoANewTaskWithTheSameGoalAndPrintedIntoAFile) {
  TmuxSession t;
  PutTaskFile(t, "DEMO.TSK", "1 A,B├A&B /3\n2 A,B├A&B /3\n");
  t.StartWrapped(kProgram);
  StartFirstTask(t);
  ASSERT_NO_FATAL_FAILURE(ProveConjunction(t));

  t.SendText("w");
  ASSERT_TRUE(t.WaitForText("Proof file to write (Esc cancels):          .PRF"))
      << t.LastScreen().Dump();
  t.SendText("lemma");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("The proof has been written to the file lemma.PRF"))
      << t.LastScreen().Dump();
  EXPECT_EQ(t.ReadFile("lemma.PRF"),
            Cp437("A,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B├B\r\nAx\r\n0\r\n"));

  // The second task has the same goal: linking the file proves it. N right after the notice is
  // the command.
  t.SendText("n");
  ASSERT_TRUE(t.WaitForText("Start another task?")) << t.LastScreen().Dump();
  t.SendText("y");
  ASSERT_TRUE(t.WaitForText("==== Tasks: DEMO.TSK")) << t.LastScreen().Dump();
  t.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(WaitForPrompt(t, false)) << t.LastScreen().Dump();
  t.SendText("l");
  ASSERT_TRUE(t.WaitForText("Proof file to link (Esc cancels):")) << t.LastScreen().Dump();
  t.SendText("lemma");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForPrompt(t, true)) << t.LastScreen().Dump();
  const Capture linked = t.LastScreen();
  EXPECT_NE(linked.Row(22).find("═══Ax  ═══Ax"), std::string::npos) << linked.Dump();
  EXPECT_NE(linked.Row(23).find("A,B├A  A,B├B"), std::string::npos) << linked.Dump();
  EXPECT_EQ(linked.Row(24).substr(0, 5), " 23/3") << linked.Dump();
  EXPECT_EQ(linked.Row(1).substr(0, 2), "++") << linked.Dump();
  EXPECT_NE(linked.Row(1).find("Score: (6-0)/6=100%"), std::string::npos) << linked.Dump();
  // Recorded at once, as any finished proof.
  EXPECT_NE(t.ReadFile("ann.RES").find("\n" + Cp437("2 A,B├A&B #3/3") + "\n"), std::string::npos)
      << t.ReadFile("ann.RES");

  t.SendText("p");
  ASSERT_TRUE(t.WaitForText("Print the proof: P to the printer, F to a file, Esc to cancel"))
      << t.LastScreen().Dump();
  t.SendText("f");
  ASSERT_TRUE(t.WaitForText("Print into the file (Esc cancels):")) << t.LastScreen().Dump();
  t.SendText("proof");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("The printout has been written to the file proof.PLT"))
      << t.LastScreen().Dump();
  auto row = [](const std::string& utf8) {
    const std::string bytes = Cp437(utf8);
    return bytes + std::string(80 - bytes.size(), ' ') + "\r\n";
  };
  EXPECT_EQ(t.ReadFile("proof.PLT"), std::string(54, '-') + "\r\n\r\n\r\n\r\n" +
                                         row("---Ax  ---Ax") + row("A,B├A  A,B├B") +
                                         row("----------├&") + row("  A,B├A&B") + "\r\n\r\n\r\n");
  EXPECT_FALSE(t.HasFile("PILT.ABI"));
  Quit(t);
}

// Closing the window right after a refused step: the error is in the results file all the same.
TEST(WholeSession, AnErrorStaysCountedWhenTheWindowIsClosed) {
  TmuxSession t;
  PutTaskFile(t, "DEMO.TSK", "1 A├B /1\n2 A├A /1\n");
  t.Start(kProgram);
  StartFirstTask(t);
  t.SendText("r");
  ASSERT_TRUE(t.WaitForText("one error counted")) << t.LastScreen().Dump();
  t.SendText("x");
  ASSERT_TRUE(t.WaitForText("Score: (0-1)/2=-50%")) << t.LastScreen().Dump();
  ASSERT_TRUE(t.CloseWindow());

  TmuxSession next;
  {
    std::ofstream out(next.Folder() / "ann.RES", std::ios::binary);
    out << t.ReadFile("ann.RES");
  }
  next.Start(kProgram);
  NameResultsFile(next);
  EXPECT_TRUE(next.WaitForText("Score: (0-1)/2=-50%")) << next.LastScreen().Dump();
}

// Steps on a task, the window closed: the next start offers the tree again, and yes brings it
// back with its step count, the cursor on its open sequent.
TEST(WholeSession, AnUnfinishedTreeIsKeptWhenTheWindowIsClosedAndContinuedNextTime) {
  TmuxSession t;
  PutTaskFile(t, "DEMO.TSK", "1 A,B├A&B /3\n");
  t.Start(kProgram);
  StartFirstTask(t);
  ASSERT_NO_FATAL_FAILURE(HalfProveConjunction(t));
  ASSERT_TRUE(t.CloseWindow());
  ASSERT_TRUE(t.HasFile("ann.KEP"));

  TmuxSession next;
  for (const std::string name : {"DEMO.TSK", "ann.RES", "ann.KEP"}) {
    std::ofstream out(next.Folder() / name, std::ios::binary);
    out << t.ReadFile(name);
  }
  next.Start(kProgram);
  NameResultsFile(next);
  ASSERT_TRUE(next.WaitForText("==== Tasks: ann.RES")) << next.LastScreen().Dump();
  next.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(next.WaitForText("unfinished tree from last time")) << next.LastScreen().Dump();
  next.SendText("y");
  ASSERT_TRUE(WaitForPrompt(next, false)) << next.LastScreen().Dump();
  const Capture kept = next.LastScreen();
  EXPECT_NE(kept.Row(22).find("═══Ax"), std::string::npos) << kept.Dump();
  EXPECT_NE(kept.Row(23).find("A,B├A  A,B├B"), std::string::npos) << kept.Dump();
  EXPECT_EQ(kept.Row(24).substr(0, 5), " 13/3") << kept.Dump();
  // The open sequent is current: A closes it and the proof is complete.
  next.SendText("a");
  ASSERT_TRUE(WaitForPrompt(next, true)) << next.LastScreen().Dump();
  EXPECT_FALSE(next.HasFile("ann.KEP"));
}

// The window closed while the student types the name of a new results file: the file made at
// the start holds nothing yet and is taken away.
TEST(WholeSession, ClosingTheWindowInTheNameDialogueLeavesNoEmptyResultsFile) {
  TmuxSession t;
  PutTaskFile(t, "DEMO.TSK", "1 A├A /1\n");
  t.Start(kProgram);
  NameResultsFile(t);
  ASSERT_TRUE(t.WaitForText("Name of the task file")) << t.LastScreen().Dump();
  ASSERT_TRUE(t.HasFile("ann.RES"));
  t.SendText("DEMO");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("Your name")) << t.LastScreen().Dump();
  ASSERT_TRUE(t.CloseWindow());
  EXPECT_FALSE(t.HasFile("ann.RES"));
}

// One SIGTERM while the print spooler does not answer: the wait shows that it goes on, and the
// signal ends the program at once with the terminal given back, the spooler's tool stopped.
TEST(WholeSession, ASignalWhileTheSpoolerHangsEndsTheProgramAtOnce) {
  const std::string bin = "/tmp/turnstile-hung-lp-" + std::to_string(::getpid());
  std::filesystem::create_directories(bin);
  const auto script = [&](const std::string& name, const std::string& text) {
    std::ofstream(bin + "/" + name) << text;
    std::filesystem::permissions(bin + "/" + name, std::filesystem::perms(0755));
  };
  script("lpstat",
         "#!/bin/sh\necho 'system default destination: desk'\necho 'desk accepting requests'\n");
  script("lp", "#!/bin/sh\necho $$ >\"$(dirname \"$0\")/hung\"\nexec sleep 60\n");
  terminal_test::SessionOptions options;
  options.environment = {"PATH=" + bin + ":/usr/bin:/bin"};
  TmuxSession t(options);
  PutTaskFile(t, "DEMO.TSK", "1 A├A /1\n");
  t.StartWrapped(kProgram);
  StartFirstTask(t);
  t.SendText("a");
  ASSERT_TRUE(WaitForPrompt(t, true)) << t.LastScreen().Dump();
  t.SendText("pp");
  ASSERT_TRUE(t.WaitForText("has not taken the printout yet ... (Esc gives up)"))
      << t.LastScreen().Dump();
  t.Signal(SIGTERM);
  ASSERT_TRUE(t.WaitUntilWrapperDone()) << t.LastScreen().Dump();
  EXPECT_EQ(t.WrappedStatus(), 128 + SIGTERM);
  EXPECT_EQ(t.RestoreFaults(), "");
  EXPECT_EQ(FirstLine(t, "ann.RES"), "1 A├A #1/1");
  std::ifstream hung(bin + "/hung");
  pid_t lp = 0;
  ASSERT_TRUE(hung >> lp);
  EXPECT_NE(::kill(lp, 0), 0);  // stopped and reaped
  if (::kill(lp, 0) == 0) ::kill(lp, SIGKILL);
  std::filesystem::remove_all(bin);
}

// Ctrl+S is a key like any other: the screen goes on showing what the keys after it do, and
// the terminal's flow control is as it was once the program has ended.
TEST(WholeSession, CtrlSDoesNotStopTheScreen) {
  TmuxSession t;
  PutTaskFile(t, "DEMO.TSK", "1 A├A /1\n");
  t.StartWrapped(kProgram);
  StartNewResultsFile(t);
  t.SendKeys({"C-s"});
  t.SendText("h");
  EXPECT_TRUE(t.WaitForText("<PgUp>  <PgDn>  <Esc>")) << t.LastScreen().Dump();
  t.SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(t.WaitForText("Start another task?")) << t.LastScreen().Dump();
  t.SendText("n");
  ASSERT_TRUE(t.WaitUntilWrapperDone()) << t.LastScreen().Dump();
  EXPECT_EQ(t.RestoreFaults(), "");
  EXPECT_EQ(t.SettingsAfter(), t.SettingsBefore());
}

}  // namespace
