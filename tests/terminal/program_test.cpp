// The real program in tmux at 80 x 25 with the shipped data files: start-up as the student sees
// it, and the refusals that end it before it starts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "terminal/tmux_driver.hpp"

namespace {

using terminal_test::Capture;
using terminal_test::SessionOptions;
using terminal_test::TmuxSession;

const std::vector<std::string> kProgram = {TURNSTILE_BIN};

// A text as the 40-column mode shows it: every character followed by a blank.
std::string Wide(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    out += ' ';
  }
  out.pop_back();
  return out;
}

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

// Whether help page p fills the help area: its lines from row 11, column 16.
bool ShowsHelpPage(const Capture& c, const std::vector<std::string>& page) {
  for (size_t i = 0; i < page.size(); ++i) {
    std::string want = page[i].empty() ? std::string() : std::string(15, ' ') + page[i];
    if (c.Row(11 + static_cast<int>(i)) != want) return false;
  }
  return true;
}

// The one line the program wrote to standard error, without its line end.
std::string OnlyLine(const std::string& text) {
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  std::string line = text.substr(0, text.size() - 1);
  EXPECT_EQ(line.find('\n'), std::string::npos) << text;
  return line;
}

void ExpectRestored(TmuxSession& t) {
  EXPECT_FALSE(t.SettingsBefore().empty());
  EXPECT_EQ(t.SettingsAfter(), t.SettingsBefore());
  EXPECT_EQ(t.Format("#{alternate_on}"), "0");
  EXPECT_EQ(t.Format("#{cursor_flag}"), "1");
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
  ExpectRestored(t);
}

TEST(ProgramStart, AMissingMessageFileEndsTheProgramWithOneLine) {
  SessionOptions options;
  options.leaveOut = {"PREDMSG.ENG"};
  TmuxSession t(options);
  t.StartWrapped(kProgram);
  ASSERT_TRUE(t.WaitForText(Wide("Turnstile"))) << t.LastScreen().Dump();
  t.SendKeys({"Space"});  // the message file is read after the title screen
  ASSERT_TRUE(t.WaitUntilWrapperDone()) << t.LastScreen().Dump();
  EXPECT_NE(t.WrappedStatus(), 0);
  std::string line = OnlyLine(t.StandardError());
  size_t name = line.find("PREDMSG.ENG");
  ASSERT_NE(name, std::string::npos) << line;
  EXPECT_GT(line.size(), name + std::string("PREDMSG.ENG: ").size()) << "a reason follows the name";
  ExpectRestored(t);
}

TEST(ProgramStart, TitleScreenThenHelpPagesUntilEscape) {
  std::vector<std::vector<std::string>> pages = HelpPages();
  ASSERT_GE(pages.size(), 6u);
  TmuxSession t;
  t.Start(kProgram);
  ASSERT_TRUE(t.WaitForText(Wide("CLASSICAL PREDICATE LOGIC"))) << t.LastScreen().Dump();
  EXPECT_TRUE(t.LastScreen().Contains(Wide("Turnstile")));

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
