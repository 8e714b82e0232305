// The real program in tmux at 80 x 25 with the shipped data files: start-up as the student sees
// it, and the refusals that end it before it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "terminal/tmux_driver.hpp"

namespace {

using terminal_test::Capture;
using terminal_test::SessionOptions;
using terminal_test::TmuxSession;

const std::vector<std::string> kProgram = {TURNSTILE_BIN};

// The pages of the shipped help file as the screen shows them (UTF-8, at most 65 characters).
std::vector<std::vector<std::string>> HelpPages() {
  std::ifstream in(std::string(TURNSTILE_DATA_DIR) + "/PREDHELP.eng", std::ios::binary);
  std::vector<std::vector<std::string>> pages;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("==", 0) == 0) pages.emplace_back();
    if (pages.empty()) continue;
    std::string shown = cp437::ToUtf8(line.substr(0, 65));
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    pages.back().push_back(shown);
  }
  return pages;
}

// Whether the help area shows the page: its lines from row 11, column 16, then blank rows down
// to row 22.
bool ShowsHelpPage(const Capture& c, const std::vector<std::string>& page) {
  for (int row = 11; row <= 22; ++row) {
    size_t i = static_cast<size_t>(row - 11);
    std::string line = i < page.size() ? page[i] : std::string();
    if (c.Row(row) != (line.empty() ? line : std::string(15, ' ') + line)) return false;
  }
  return true;
}

// The one line the program wrote to standard error, without its line end.
std::string OnlyLine(const std::string& text) {
  if (text.empty()) {
    ADD_FAILURE() << "nothing on standard error";
    return text;
  }
  EXPECT_EQ(text.back(), '\n');
  std::string line = text.substr(0, text.size() - 1);
  EXPECT_EQ(line.find('\n'), std::string::npos) << text;
  return line;
}

TEST(ProgramStart, ATerminalSmallerThan80By25IsRefused) {
  SessionOptions options;
  options.columns = 70;
  options.rows = 20;
  TmuxSession t(options);
  t.StartWrapped(kProgram);
  ASSERT_TRUE(t.WaitUntilWrapperDone()) << t.LastScreen().Dump();
  EXPECT_NE(t.WrappedStatus(), 0);
  std::string line = OnlyLine(t.StandardError());
  EXPECT_NE(line.find("this terminal is 70 x 20; Turnstile needs at least 80 columns and 25 rows"),
            std::string::npos)
      << line;
  EXPECT_EQ(t.RestoreFaults(), "");
}

TEST(ProgramStart, AMissingMessageFileEndsTheProgramWithOneLine) {
  SessionOptions options;
  options.leaveOut = {"PREDMSG.ENG"};
  TmuxSession t(options);
  // A copy of the program in an installation whose data folder lacks the file as well (the
  // program of the build tree would read the build's).
  const std::filesystem::path program = t.Folder() / "installed/bin/turnstile";
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::create_directories(t.Folder() / "installed/share/turnstile");
  std::filesystem::copy_file(TURNSTILE_BIN, program);
  t.StartWrapped({program.string()});
  // The message file is read after the title screen, which waits for a key.
  ASSERT_TRUE(t.WaitFor([&](const Capture& c) {
    return c.Contains(terminal_test::FortyColumnText("Turnstile")) || t.HasFile(".wrapper/after");
  })) << t.LastScreen().Dump();
  if (!t.HasFile(".wrapper/after")) t.SendKeys({"Space"});
  ASSERT_TRUE(t.WaitUntilWrapperDone()) << t.LastScreen().Dump();
  EXPECT_NE(t.WrappedStatus(), 0);
  std::string line = OnlyLine(t.StandardError());
  size_t name = line.find("PREDMSG.ENG");
  ASSERT_NE(name, std::string::npos) << line;
  EXPECT_GT(line.size(), name + std::string("PREDMSG.ENG: ").size()) << "a reason follows the name";
  EXPECT_EQ(t.RestoreFaults(), "");
}

TEST(ProgramStart, TitleScreenThenHelpPagesUntilEscape) {
  std::vector<std::vector<std::string>> pages = HelpPages();
  ASSERT_GE(pages.size(), 6u);
  TmuxSession t;
  t.Start(kProgram);
  ASSERT_TRUE(t.WaitForText(terminal_test::FortyColumnText("CLASSICAL PREDICATE LOGIC")))
      << t.LastScreen().Dump();
  EXPECT_TRUE(t.LastScreen().Contains(terminal_test::FortyColumnText("Turnstile")));

  t.SendKeys({"Space"});
  ASSERT_TRUE(t.WaitFor([&](const Capture& c) { return ShowsHelpPage(c, pages[0]); }))
      << t.LastScreen().Dump();
  EXPECT_EQ(t.LastScreen().Row(23), std::string(15, ' ') + " <PgUp>  <PgDn>  <Esc>");

  t.SendKeys({"PageDown"});
  EXPECT_TRUE(t.WaitFor([&](const Capture& c) { return ShowsHelpPage(c, pages[1]); }))
      << t.LastScreen().Dump();
  t.SendKeys({"PageUp"});
  EXPECT_TRUE(t.WaitFor([&](const Capture& c) { return ShowsHelpPage(c, pages[0]); }))
      << t.LastScreen().Dump();

  t.SendKeys({"Escape"});
  EXPECT_TRUE(t.WaitFor([&](const Capture& c) {
    for (int row = 11; row <= 23; ++row)
      if (c.Row(row).find(pages[0][0]) != std::string::npos ||
          c.Row(row).find("<PgDn>") != std::string::npos)
        return false;
    return true;
  })) << t.LastScreen().Dump();
  EXPECT_EQ(t.Format("#{pane_dead}"), "0");
}

}  // namespace
