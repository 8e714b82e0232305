// The logic glyphs for real, in tmux: the notation's bytes drawn as ∀ ∃ → ⊢ Δ, and those glyphs
// typed, while nothing else on the screen moves or changes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "terminal/tmux_driver.hpp"

namespace {

using terminal_test::Capture;
using terminal_test::TmuxSession;

// Waits until the probe reports key number n as the pair (ch, scan).
bool ShowsKey(TmuxSession& t, int n, int ch, int scan) {
  std::string want =
      "key " + std::to_string(n) + ": " + std::to_string(ch) + " " + std::to_string(scan);
  return t.WaitFor([&](const Capture& c) { return c.Row(2) == want; });
}

TEST(LogicGlyphs, TheProbeDrawsTheNotationBytesAsLogicGlyphs) {
  TmuxSession t;
  t.Start({TURNSTILE_PROBE_BIN, "logic"});
  ASSERT_TRUE(t.WaitForText("probe ready")) << t.LastScreen().Dump();
  t.SendKeys({"~", "g"});
  std::vector<std::string> expected;
  for (int row = 0; row < 8; ++row) {
    std::string glyphs;
    for (int b = row * 32; b < row * 32 + 32; ++b)
      cp437::AppendUtf8(glyphs, cp437::GlyphOf(static_cast<cp437::Byte>(b), cp437::Glyphs::kLogic));
    while (!glyphs.empty() && glyphs.back() == ' ') glyphs.pop_back();
    expected.push_back(glyphs);
  }
  EXPECT_TRUE(t.WaitFor([&](const Capture& c) {
    for (int row = 0; row < 8; ++row)
      if (c.Row(5 + row) != expected[row]) return false;
    return true;
  })) << t.LastScreen().Dump();
  EXPECT_NE(t.LastScreen().Row(8).find("~Δ"), std::string::npos);
  EXPECT_NE(t.LastScreen().Row(9).find("Ä∀∃æ"), std::string::npos);
  EXPECT_NE(t.LastScreen().Row(10).find("«→░"), std::string::npos);
  EXPECT_NE(t.LastScreen().Row(11).find("┬⊢─"), std::string::npos);
}

TEST(LogicGlyphs, TypedLogicGlyphsAreTheKeysOfTheirSymbols) {
  TmuxSession t;
  t.Start({TURNSTILE_PROBE_BIN, "logic"});
  ASSERT_TRUE(t.WaitForText("probe ready")) << t.LastScreen().Dump();
  struct Case {
    std::string typed;
    int ch, scan;
  };
  const std::vector<Case> cases = {
      {"∀", 0, 63}, {"∃", 0, 64}, {"→", 0, 62}, {"⊢", '>', 32}, {"Å", cp437::kForAll, 32},
  };
  int n = 0;
  for (const Case& c : cases) {
    t.SendText(c.typed);
    EXPECT_TRUE(ShowsKey(t, ++n, c.ch, c.scan)) << c.typed << "\n" << t.LastScreen().Dump();
  }
}

TEST(LogicGlyphs, WithTheCodePageGlyphsTheLogicSymbolsAreKeysToo) {
  TmuxSession t;
  t.Start({TURNSTILE_PROBE_BIN});
  ASSERT_TRUE(t.WaitForText("probe ready")) << t.LastScreen().Dump();
  struct Case {
    std::string typed;
    int ch, scan;
  };
  // The arrow is the implication, not the glyph of byte 1Ah; the code page's own ¬ » ├ are the
  // keys of their symbols.
  const std::vector<Case> cases = {
      {"→", 0, 62}, {"∀", 0, 63},   {"¬", 0, 59}, {"∧", 0, 60},
      {"∨", 0, 61}, {"⊢", '>', 32}, {"»", 0, 62}, {"├", '>', 32},
  };
  int n = 0;
  for (const Case& c : cases) {
    t.SendText(c.typed);
    EXPECT_TRUE(ShowsKey(t, ++n, c.ch, c.scan)) << c.typed << "\n" << t.LastScreen().Dump();
  }
  t.SendText("€");  // no glyph of the code page: dropped
  t.SendText("a");
  EXPECT_TRUE(ShowsKey(t, ++n, 'a', 32)) << t.LastScreen().Dump();
}

// The screens of one session: the help page of the symbols, the task list under the rule table,
// and the command loop on a goal typed, or pasted, with the logic books' symbols, which both sets
// of glyphs take.
std::vector<Capture> SessionScreens(const std::vector<std::string>& program) {
  std::vector<Capture> screens;
  TmuxSession t;
  {
    std::ofstream out(t.Folder() / "DEMO.TSK", std::ios::binary);
    out << cp437::FromUtf8("Demo with ⌂\n1 ÅxP[x]├ÉxP[x] /3\n2 A»B,A├B /4\n");
  }
  t.Start(program);
  // Each screen is taken once the program has drawn all of it, so that the two sessions'
  // screens are compared whole.
  auto step = [&](const std::string& text) {
    EXPECT_TRUE(t.WaitForText(text)) << text << "\n" << t.LastScreen().Dump();
    EXPECT_TRUE(t.WaitUntilSettled()) << t.LastScreen().Dump();
    return !::testing::Test::HasFailure();
  };
  if (!step(terminal_test::FortyColumnText("Turnstile"))) return screens;
  t.SendKeys({"Space"});
  if (!step("<PgUp>  <PgDn>  <Esc>")) return screens;
  t.SendKeys({"PageDown"});
  if (!step("page 2")) return screens;
  screens.push_back(t.LastScreen());
  t.SendKeys({"Escape"});
  if (!step("Name of your results file")) return screens;
  t.SendText("ann");
  t.SendKeys({"Enter"});
  if (!step("Name of the task file")) return screens;
  t.SendText("DEMO");
  t.SendKeys({"Enter"});
  if (!step("Your name")) return screens;
  t.SendText("Ann");
  t.SendKeys({"Enter"});
  if (!step("==== Tasks: DEMO.TSK")) return screens;
  screens.push_back(t.LastScreen());
  t.SendKeys({"0"});
  if (!step("Type the sequent")) return screens;
  t.SendText("¬∀xP[x]∧R→Q⊢∃xP[x]∨Q");
  t.SendKeys({"Enter"});
  if (!step("Command: press its first letter")) return screens;
  screens.push_back(t.LastScreen());
  return screens;
}

// A code page screen as the logic glyphs draw it.
std::string AsLogic(const std::string& utf8) {
  std::string bytes = cp437::FromUtf8(utf8), out;
  for (char b : bytes)
    cp437::AppendUtf8(out, cp437::GlyphOf(static_cast<cp437::Byte>(b), cp437::Glyphs::kLogic));
  return out;
}

TEST(LogicGlyphs, TheProgramDrawsEveryScreenAlikeExceptForTheSymbols) {
  const std::vector<Capture> plain = SessionScreens({TURNSTILE_BIN});
  const std::vector<Capture> logic = SessionScreens({"TURNSTILE_GLYPHS=logic", TURNSTILE_BIN});
  ASSERT_EQ(plain.size(), 3u);
  ASSERT_EQ(logic.size(), 3u);
  // The code page's glyphs by default.
  EXPECT_TRUE(plain[0].Contains("Keys:  F1=¬  F2=&  F3=v  F4=»  F5=Å  F6=É")) << plain[0].Dump();
  EXPECT_EQ(plain[1].Row(2).rfind("Γ├A; Γ├B  Γ,A,B├C", 0), 0u) << plain[1].Dump();
  EXPECT_TRUE(plain[2].Row(25).find("¬ÅxP[x]&R»Q├ÉxP[x]vQ") != std::string::npos)
      << plain[2].Dump();
  // The logic glyphs in every part of the screen: help, rule table, task list, tree, key line.
  EXPECT_TRUE(logic[0].Contains("Keys:  F1=¬  F2=&  F3=v  F4=→  F5=∀  F6=∃")) << logic[0].Dump();
  EXPECT_EQ(logic[1].Row(2).rfind("Γ⊢A; Γ⊢B  Γ,A,B⊢C", 0), 0u) << logic[1].Dump();
  EXPECT_TRUE(logic[1].Contains("Γ,Δ,A⊢C")) << logic[1].Dump();
  EXPECT_TRUE(logic[1].Contains("1 ∀xP[x]⊢∃xP[x] /3")) << logic[1].Dump();
  EXPECT_TRUE(logic[1].Contains("Demo with Δ")) << logic[1].Dump();
  EXPECT_TRUE(logic[2].Row(25).find("¬∀xP[x]&R→Q⊢∃xP[x]vQ") != std::string::npos)
      << logic[2].Dump();
  // Everything else, the columns included, is the same.
  for (size_t i = 0; i < plain.size(); ++i)
    for (int y = 1; y <= 25; ++y)
      EXPECT_EQ(logic[i].Row(y), AsLogic(plain[i].Row(y))) << "screen " << i << " row " << y;
}

TEST(LogicGlyphs, TheOptionChoosesThemAndWinsOverTheEnvironment) {
  for (const std::string setting : {"codepage", "logic"}) {
    TmuxSession t;
    t.Start({"TURNSTILE_GLYPHS=" + setting, TURNSTILE_BIN,
             setting == "logic" ? "--glyphs=codepage" : "--glyphs=logic"});
    ASSERT_TRUE(t.WaitForText(terminal_test::FortyColumnText("Turnstile")))
        << t.LastScreen().Dump();
    t.SendKeys({"Space"});
    ASSERT_TRUE(t.WaitForText("<PgUp>  <PgDn>  <Esc>")) << t.LastScreen().Dump();
    t.SendKeys({"PageDown"});
    const std::string keys = setting == "logic" ? "F4=»  F5=Å  F6=É" : "F4=→  F5=∀  F6=∃";
    EXPECT_TRUE(t.WaitForText(keys)) << setting << "\n" << t.LastScreen().Dump();
  }
}

}  // namespace
