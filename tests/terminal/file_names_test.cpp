// File names typed in any case, for real in tmux: the shipped SAMPLE.TSK as "sample", a results
// file in capitals as "alice", and two results files that differ only in case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "terminal/tmux_driver.hpp"

namespace {

using terminal_test::TmuxSession;

const std::vector<std::string> kProgram = {TURNSTILE_BIN};

// Past the title screen and the first help page, a results file name typed.
void TypeResultsFileName(TmuxSession& t, const std::string& name) {
  ASSERT_TRUE(t.WaitForText(terminal_test::FortyColumnText("Turnstile"))) << t.LastScreen().Dump();
  t.SendKeys({"Space"});
  ASSERT_TRUE(t.WaitForText("<PgUp>  <PgDn>  <Esc>")) << t.LastScreen().Dump();
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitForText("Name of your results file")) << t.LastScreen().Dump();
  t.SendText(name);
  t.SendKeys({"Enter"});
}

// From the task list: Esc, and no other task.
void Leave(TmuxSession& t) {
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitForText("Start another task?")) << t.LastScreen().Dump();
  t.SendText("n");
  ASSERT_TRUE(t.WaitUntilWrapperDone()) << t.LastScreen().Dump();
  EXPECT_EQ(t.WrappedStatus(), 0);
}

TEST(FileNamesInAnyCase, SampleFindsSampleTskAndAliceFindsAliceRes) {
  TmuxSession t;
  t.StartWrapped(kProgram);
  TypeResultsFileName(t, "alice");
  ASSERT_TRUE(t.WaitForText("Name of the task file")) << t.LastScreen().Dump();
  t.SendText("sample");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("Your name")) << t.LastScreen().Dump();
  t.SendText("Alice");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("==== Tasks: SAMPLE.TSK")) << t.LastScreen().Dump();
  Leave(t);
  ASSERT_TRUE(t.HasFile("alice.RES"));

  // The next day the file has come back from a system that writes names in capitals.
  TmuxSession next;
  {
    std::ofstream out(next.Folder() / "ALICE.RES", std::ios::binary);
    out << t.ReadFile("alice.RES");
  }
  next.StartWrapped(kProgram);
  TypeResultsFileName(next, "alice");
  ASSERT_TRUE(next.WaitForText("==== Tasks: ALICE.RES")) << next.LastScreen().Dump();
  Leave(next);
  EXPECT_FALSE(next.HasFile("alice.RES"));
  EXPECT_EQ(next.ReadFile("ALICE.RES"), t.ReadFile("alice.RES"));
}

TEST(FileNamesInAnyCase, TwoFilesThatDifferOnlyInCaseAreNamedAndNeitherIsTaken) {
  TmuxSession first;
  first.StartWrapped(kProgram);
  TypeResultsFileName(first, "alice");
  ASSERT_TRUE(first.WaitForText("Name of the task file")) << first.LastScreen().Dump();
  first.SendText("SAMPLE");
  first.SendKeys({"Enter"});
  ASSERT_TRUE(first.WaitForText("Your name")) << first.LastScreen().Dump();
  first.SendText("Alice");
  first.SendKeys({"Enter"});
  ASSERT_TRUE(first.WaitForText("==== Tasks: SAMPLE.TSK")) << first.LastScreen().Dump();
  Leave(first);
  const std::string results = first.ReadFile("alice.RES");

  TmuxSession t;
  for (const std::string name : {"ALICE.RES", "Alice.res"}) {
    std::ofstream out(t.Folder() / name, std::ios::binary);
    out << results;
  }
  t.StartWrapped(kProgram);
  TypeResultsFileName(t, "alice");
  ASSERT_TRUE(
      t.WaitForText("Several files differ from this name only in case: ALICE.RES Alice.res"))
      << t.LastScreen().Dump();
  EXPECT_TRUE(t.LastScreen().Contains("Name of your results file"));
  EXPECT_FALSE(t.HasFile("alice.RES"));
  // Typed as one of them is named, that one is read back.
  t.SendText("ALICE");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("==== Tasks: ALICE.RES")) << t.LastScreen().Dump();
  Leave(t);
}

}  // namespace
