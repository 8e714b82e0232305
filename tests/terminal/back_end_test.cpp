// The terminal back end for real, in tmux: keys as pairs, glyphs, colours, the 40-column mode,
// and the terminal given back on every way out. The probe program runs the back end alone.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "terminal/tmux_driver.hpp"

namespace {

using terminal_test::Capture;
using terminal_test::SessionOptions;
using terminal_test::TmuxSession;

const std::vector<std::string> kProbe = {TURNSTILE_PROBE_BIN};

// Starts the probe and waits for its first screen.
void StartProbe(TmuxSession& t, bool wrapped = false) {
  if (wrapped)
    t.StartWrapped(kProbe);
  else
    t.Start(kProbe);
  ASSERT_TRUE(t.WaitForText("probe ready")) << t.LastScreen().Dump();
}

// Waits until the probe reports key number n as the pair (ch, scan).
bool ShowsKey(TmuxSession& t, int n, int ch, int scan) {
  std::string want =
      "key " + std::to_string(n) + ": " + std::to_string(ch) + " " + std::to_string(scan);
  return t.WaitFor([&](const Capture& c) { return c.Row(2) == want; });
}

// The terminal as it was before the program once the wrapper has finished.
void ExpectRestored(TmuxSession& t) {
  ASSERT_TRUE(t.WaitUntilWrapperDone()) << t.LastScreen().Dump();
  EXPECT_EQ(t.RestoreFaults(), "");
}

TEST(TerminalKeys, EveryKeyArrivesAsItsPair) {
  struct Case {
    std::vector<std::string> tmuxKeys;
    int ch, scan;
  };
  const std::vector<Case> cases = {
      {{"Up"}, 0, 72},     {{"Down"}, 0, 80},     {{"Left"}, 0, 75},    {{"Right"}, 0, 77},
      {{"PageUp"}, 0, 73}, {{"PageDown"}, 0, 81}, {{"Home"}, 0, 71},    {{"End"}, 0, 79},
      {{"IC"}, 0, 82},     {{"DC"}, 0, 83},       {{"F1"}, 0, 59},      {{"F6"}, 0, 64},
      {{"F10"}, 0, 68},    {{"M-h"}, 0, 35},      {{"Enter"}, 13, 32},  {{"C-j"}, 13, 32},
      {{"BSpace"}, 8, 32}, {{"C-h"}, 8, 32},      {{"Escape"}, 27, 32}, {{"a"}, 'a', 32},
      {{"7"}, '7', 32},    {{"<"}, '<', 32},      {{"Space"}, ' ', 32}, {{"Tab"}, 9, 32},
  };
  TmuxSession t;
  StartProbe(t);
  int n = 0;
  for (const Case& c : cases) {
    t.SendKeys(c.tmuxKeys);
    EXPECT_TRUE(ShowsKey(t, ++n, c.ch, c.scan)) << c.tmuxKeys[0] << "\n" << t.LastScreen().Dump();
  }
}

TEST(TerminalKeys, TypedLettersMapBackToTheirByte) {
  TmuxSession t;
  StartProbe(t);
  t.SendText("Å");
  EXPECT_TRUE(ShowsKey(t, 1, cp437::kForAll, 32)) << t.LastScreen().Dump();
  t.SendText("É");
  EXPECT_TRUE(ShowsKey(t, 2, cp437::kExists, 32)) << t.LastScreen().Dump();
  // A character without a glyph is dropped: the key after it is the third one read.
  t.SendText("€");
  t.SendText("ä");
  EXPECT_TRUE(ShowsKey(t, 3, cp437::kSmallAUmlaut, 32)) << t.LastScreen().Dump();
}

TEST(TerminalKeys, EscapeFollowedByAKeyIsTwoKeysExceptForAltH) {
  TmuxSession t;
  StartProbe(t);
  t.SendKeys({"Escape", "x"});  // one write: the Esc byte directly followed by the x
  EXPECT_TRUE(ShowsKey(t, 2, 'x', 32)) << t.LastScreen().Dump();
  t.SendKeys({"Escape", "h"});
  EXPECT_TRUE(ShowsKey(t, 3, 0, 35)) << t.LastScreen().Dump();
  t.SendKeys({"Escape"});
  EXPECT_TRUE(ShowsKey(t, 4, 27, 32)) << t.LastScreen().Dump();
}

TEST(TerminalKeys, AnUnknownEscapeSequenceIsDropped) {
  TmuxSession t;
  StartProbe(t);
  t.SendText("\x1b[99~");
  t.SendKeys({"Up"});
  EXPECT_TRUE(ShowsKey(t, 1, 0, 72)) << t.LastScreen().Dump();
}

TEST(TerminalKeys, PollingTakesAnEscTypedAfterOtherKeysAndKeepsThemForLater) {
  TmuxSession t;
  StartProbe(t);
  t.SendKeys({"~", "p"});
  ASSERT_TRUE(t.WaitFor([](const Capture& c) { return c.Row(3) == "polling"; }))
      << t.LastScreen().Dump();
  t.SendKeys({"x", "Escape"});
  ASSERT_TRUE(t.WaitFor([](const Capture& c) { return c.Row(3) == "esc taken"; }))
      << t.LastScreen().Dump();
  EXPECT_TRUE(ShowsKey(t, 3, 'x', 32)) << t.LastScreen().Dump();
  t.SendKeys({"Up"});
  EXPECT_TRUE(ShowsKey(t, 4, 0, 72)) << t.LastScreen().Dump();
}

TEST(TerminalRestore, ASignalEndsAPollingWait) {
  TmuxSession t;
  StartProbe(t, true);
  t.SendKeys({"~", "p"});
  ASSERT_TRUE(t.WaitFor([](const Capture& c) { return c.Row(3) == "polling"; }))
      << t.LastScreen().Dump();
  t.Signal(SIGHUP);
  ExpectRestored(t);
  EXPECT_EQ(t.WrappedStatus(), 128 + SIGHUP);
}

TEST(TerminalScreen, EveryByteIsDrawnAsItsGlyph) {
  TmuxSession t;
  StartProbe(t);
  t.SendKeys({"~", "g"});
  Capture expected;
  for (int row = 0; row < 8; ++row) {
    std::string bytes;
    for (int b = row * 32; b < row * 32 + 32; ++b) bytes += static_cast<char>(b);
    std::string glyphs = cp437::ToUtf8(bytes);
    while (!glyphs.empty() && glyphs.back() == ' ') glyphs.pop_back();
    expected.rows.push_back(glyphs);
  }
  bool shown = t.WaitFor([&](const Capture& c) {
    for (int row = 0; row < 8; ++row)
      if (c.Row(5 + row) != expected.rows[row]) return false;
    return true;
  });
  EXPECT_TRUE(shown) << "expected:\n" << expected.Dump() << "seen:\n" << t.LastScreen().Dump();
  // The arrows, the house and the turnstile, which the program's screens rely on.
  EXPECT_EQ(t.LastScreen().Row(5).substr(t.LastScreen().Row(5).find("↑")), "↑↓→←∟↔▲▼");
  EXPECT_NE(t.LastScreen().Row(8).find("~⌂"), std::string::npos);
  EXPECT_NE(t.LastScreen().Row(11).find("├"), std::string::npos);
}

// Colours as tmux holds them: DOS colour numbers have red and blue the other way round from the
// terminal's, and bright colours come from the 16-colour palette or, with 8 colours, from bold.
void ExpectColours(const std::string& term, bool sixteen) {
  SessionOptions options;
  options.term = term;
  TmuxSession t(options);
  StartProbe(t);
  t.SendKeys({"~", "c"});
  ASSERT_TRUE(t.WaitFor([](const Capture& c) { return c.Row(14).rfind("ABCDE", 0) == 0; }))
      << t.LastScreen().Dump();
  auto styles = t.Styles();
  ASSERT_GE(styles.size(), 14u);
  const auto& row = styles[13];
  ASSERT_GE(row.size(), 9u);
  EXPECT_EQ(row[0].fg, 1) << "DOS red";
  EXPECT_EQ(row[1].fg, 4) << "DOS blue";
  EXPECT_FALSE(row[1].bold);
  if (sixteen) {
    EXPECT_EQ(row[2].fg, 12) << "DOS light blue";
    EXPECT_EQ(row[3].fg, 11) << "DOS yellow";
    EXPECT_FALSE(row[2].bold);
  } else {
    EXPECT_EQ(row[2].fg, 4) << "DOS light blue";
    EXPECT_TRUE(row[2].bold);
    EXPECT_EQ(row[3].fg, 3) << "DOS yellow";
    EXPECT_TRUE(row[3].bold);
  }
  EXPECT_EQ(row[3].bg, 3) << "DOS brown";
  EXPECT_TRUE(row[4].blink);
  EXPECT_EQ(row[4].fg, 4) << "blinking keeps its colour";
  EXPECT_EQ(row[4].bg, 7);
  // Brown on brown cannot be seen: with 8 colours it is drawn as a blank.
  EXPECT_EQ(row[5].bg, 3);
  if (!sixteen) {
    EXPECT_EQ(row[5].glyph, " ");
  }
  EXPECT_EQ(row[7].fg, 0);
  EXPECT_EQ(row[7].bg, 7);
  EXPECT_EQ(row[8].glyph, "I") << "dark grey on black stays visible";
}

TEST(TerminalScreen, ColoursWithEightColours) {
  ExpectColours("screen", false);
}

TEST(TerminalScreen, ColoursWithSixteenColours) {
  ExpectColours("tmux-256color", true);
}

TEST(TerminalScreen, TheFortyColumnModeDrawsEveryCellTwoColumnsWide) {
  TmuxSession t;
  StartProbe(t);
  t.SendKeys({"~", "t"});
  ASSERT_TRUE(t.WaitFor([](const Capture& c) { return c.Row(1).rfind("W i d e", 0) == 0; }))
      << t.LastScreen().Dump();
  EXPECT_TRUE(t.WaitFor([](const Capture& c) {
    return c.Row(25) == std::string(72, ' ') + "e n d";
  })) << t.LastScreen().Dump();
  EXPECT_EQ(t.Format("#{cursor_x},#{cursor_y}"), "8,0");  // the model's cursor at column 5, row 1
  // Every column of the row is light grey, the blanks between the letters too.
  auto styles = t.Styles();
  ASSERT_FALSE(styles.empty());
  ASSERT_GE(styles[0].size(), 80u);
  for (int x = 0; x < 80; ++x) EXPECT_EQ(styles[0][x].bg, 7) << x;
}

TEST(TerminalScreen, AResizeRepaintsTheScreen) {
  TmuxSession t;
  StartProbe(t);
  t.SendKeys({"~", "g"});
  ASSERT_TRUE(t.WaitForText("αßΓπΣσµτ")) << t.LastScreen().Dump();
  t.SendKeys({"~", "c"});  // leaves the glyphs in place
  ASSERT_TRUE(t.WaitForText("ABCDEF")) << t.LastScreen().Dump();
  std::string before = t.LastScreen().Dump();
  t.Resize(30, 10);
  ASSERT_TRUE(t.WaitFor([](const Capture& c) { return c.rows.size() == 10; }));
  t.Resize(80, 25);
  EXPECT_TRUE(t.WaitFor([&](const Capture& c) { return c.Dump() == before; }))
      << "before:\n"
      << before << "after:\n"
      << t.LastScreen().Dump();
}

TEST(TerminalRestore, AfterANormalEnd) {
  TmuxSession t;
  StartProbe(t, true);
  t.SendKeys({"~", "q"});
  ExpectRestored(t);
  EXPECT_EQ(t.WrappedStatus(), 0);
}

TEST(TerminalRestore, AfterSigterm) {
  TmuxSession t;
  StartProbe(t, true);
  t.Signal(SIGTERM);
  ExpectRestored(t);
  EXPECT_EQ(t.WrappedStatus(), 128 + SIGTERM);
}

TEST(TerminalRestore, AfterSighup) {
  TmuxSession t;
  StartProbe(t, true);
  t.Signal(SIGHUP);
  ExpectRestored(t);
  EXPECT_EQ(t.WrappedStatus(), 128 + SIGHUP);
}

TEST(TerminalRestore, CtrlCInterrupts) {
  TmuxSession t;
  StartProbe(t, true);
  t.SendKeys({"C-c"});
  ExpectRestored(t);
  EXPECT_EQ(t.WrappedStatus(), 128 + SIGINT);
}

}  // namespace
