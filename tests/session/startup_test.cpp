// Start-up as the student sees it: the title screen, the message file, the help viewer.
#include <gtest/gtest.h>

#include "harness/session.hpp"

namespace {

using harness::M;
using harness::Session;

TEST(TitleScreen, ShowsTheTitleInFortyColumns) {
  Session s;
  s.Run("");
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.ScreenColumns(), 40);
  EXPECT_EQ(s.Cells(9, 33, 12), "CLASSICAL PREDICATE LOGIC");
  EXPECT_NE(s.Row(11).find("Turnstile"), std::string::npos);
  EXPECT_EQ(s.CellAt(9, 12).fg, 0);  // black on light grey
  EXPECT_EQ(s.CellAt(9, 12).bg, 7);
  int x = static_cast<int>(s.Row(2).find_first_not_of(' ')) + 1;
  EXPECT_EQ(s.CellAt(x, 2).fg, 1);  // blue on light grey
  EXPECT_EQ(s.Backgrounds(25, 1, 40), std::string(40, '7'));
}

TEST(HelpViewer, OpensOnPageOneAfterTheTitle) {
  Session s;
  s.Run("x");
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.ScreenColumns(), 80);
  EXPECT_EQ(s.Cells(16, 27, 11), "== Page 1 ==");
  EXPECT_EQ(s.Cells(16, 28, 12), "page 1 line 2");
  EXPECT_EQ(s.CellAt(16, 11).fg, 15);
  EXPECT_EQ(s.CellAt(16, 11).bg, 0);
  EXPECT_EQ(s.Cells(16, 37, 23), " <PgUp>  <PgDn>  <Esc>");
  EXPECT_EQ(s.CellAt(16, 23).fg, 14);
  EXPECT_EQ(s.CellAt(16, 23).bg, 6);
  // A page of three lines leaves rows 14 to 22 blank from column 16.
  for (int row = 14; row <= 22; ++row) EXPECT_EQ(s.Cells(16, 80, row), std::string(65, ' ')) << row;
  EXPECT_EQ(s.Beeps(), 0);
}

TEST(HelpViewer, PagesAndBeepsAtTheEnds) {
  Session s;
  s.Run("x<PgUp>");
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(s.Cells(16, 27, 11), "== Page 1 ==");
  s.Run("x<PgDn>");
  EXPECT_EQ(s.Cells(16, 27, 11), "== Page 2 ==");
  EXPECT_EQ(s.Beeps(), 0);
  s.Run("x<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgUp>");
  EXPECT_EQ(s.Beeps(), 1);  // the sixth PgDn ran past the last page
  EXPECT_EQ(s.Cells(16, 27, 11), "== Page 5 ==");
  s.Run("xa<F1><Up><Enter>");  // letters, function keys, other keys: only Esc closes
  EXPECT_EQ(s.Beeps(), 4);
  EXPECT_EQ(s.Cells(16, 27, 11), "== Page 1 ==");
}

TEST(HelpViewer, EscClosesAndClearsTheTreeAreaBeforeAnyTask) {
  Session s;
  s.Run("x<Esc>");
  ASSERT_FALSE(s.Ended());
  for (int row = 11; row <= 23; ++row) {
    if (row == 14 || row == 15) continue;  // the results-file dialogue that follows
    EXPECT_EQ(s.Row(row), "") << row;
    EXPECT_EQ(s.Backgrounds(row), std::string(80, '7')) << row;
  }
}

TEST(HelpViewer, LongLinesAndPagesAreCut) {
  std::string help = "== Long ==\n" + std::string(70, 'w') + "\nnext\n";
  for (int i = 0; i < 15; ++i) help += "filler " + std::to_string(i) + "\n";
  Session s({harness::File{"PREDHELP.eng", help}});
  s.Run("x");
  EXPECT_EQ(s.Cells(16, 80, 12), std::string(65, 'w'));
  EXPECT_EQ(s.Cells(1, 15, 13), std::string(15, ' '));  // the full line did not clear the next row
  EXPECT_EQ(s.Cells(16, 19, 13), "next");
  EXPECT_EQ(s.Cells(16, 23, 22), "filler 8");  // the page stops above the legend
  EXPECT_EQ(s.Cells(16, 37, 23), " <PgUp>  <PgDn>  <Esc>");
}

TEST(HelpViewer, KeepsAtMostNineteenPages) {
  std::string help;
  for (int p = 1; p <= 22; ++p) help += "== P" + std::to_string(p) + "\n";
  Session s({harness::File{"PREDHELP.eng", help}});
  s.Run(
      "x<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>"
      "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>");
  EXPECT_EQ(s.Cells(16, 21, 11), "== P19");
  EXPECT_EQ(s.Beeps(), 2);
}

TEST(HelpViewer, AFileOfMoreThanHundredLinesIsCutWithAReport) {
  std::string help = "== One\n";
  for (int i = 0; i < 120; ++i) help += "line\n";
  Session s({harness::File{"PREDHELP.eng", help}});
  s.Run("x");
  EXPECT_EQ(s.Row(10).rfind(M(msg::kHelpFileTooLong) + "PREDHELP.eng", 0), 0u) << s.Row(10);
}

TEST(HelpViewer, AMissingFileAsksWhetherToGoOn) {
  Session s({}, false);
  s.PutFile("PREDMSG.ENG", harness::TestMessageFile());
  s.Run("x");
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Row(10), M(msg::kHelpFileMissing) + "PREDHELP.eng" + M(msg::kGoOnWithoutHelp));
  s.Run("xqn");  // q is no answer; n ends the program
  EXPECT_TRUE(s.Ended());
  EXPECT_EQ(s.ExitCode(), 0);
  EXPECT_EQ(s.Beeps(), 1);
  s.Run("xy");
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Cells(16, 40, 11), "File with HELP not loaded");
  s.Run("xy<PgDn>");
  EXPECT_EQ(s.Beeps(), 1);  // no pages to go to
}

TEST(MessageFile, MissingOrBadEndsWithARunTimeError) {
  Session missing({}, false);
  missing.Run("x");
  EXPECT_TRUE(missing.Ended());
  EXPECT_EQ(missing.RunTimeError(), "PREDMSG.ENG: No such file or directory");
  Session bad({harness::File{"PREDMSG.ENG", "1 fine\n2x wrong\n"}});
  bad.Run("x");
  EXPECT_TRUE(bad.Ended());
  EXPECT_NE(bad.RunTimeError().find("PREDMSG.ENG: line 2"), std::string::npos)
      << bad.RunTimeError();
}

}  // namespace
