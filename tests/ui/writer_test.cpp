/*
 * Checks the routines that write texts, fill rows and ask questions, by reading back the
 * characters, colours and cursor of the console's screen. Setting the text mode before each test
 * keeps what one test wrote from reaching the next. Columns and rows count from 1, but the string
 * from RowBytes is indexed from 0, so column 3 is at index 2.
 */
#include "ui/writer.hpp"

#include <gtest/gtest.h>

#include "base/cp437.hpp"
#include "console/backend.hpp"
#include "console/screen.hpp"

namespace {

using namespace ui;
using console::RowBytes;

class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override { console::SetTextMode(80); }
  // A test may install a backend that is its own local variable. It is gone once the test body
  // ends, so the pointer to it must be dropped here.
  void TearDown() override { console::SetBackend(nullptr); }
};

TEST_F(WriterTest, VowelAndMarkBecomeOneLetter) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::string ae(1, static_cast<char>(cp437::kSmallAUmlaut));
  const std::string ue(1, static_cast<char>(cp437::kSmallUUmlaut));
  const std::string oe(1, static_cast<char>(cp437::kSmallOUmlaut));
  const std::string oc(1, static_cast<char>(cp437::kSmallOCircumflex));
  const Case cases[] = {
      {"ka\"se", "k" + ae + "se"},
      {"\"quoted", "\"quoted"},  // a mark in the first position stays
      {"^up", "^up"},
      {"A\"B\"x\"", "A\"B\"x\""},  // after capitals and consonants too
      {"o^", oc},
      {"o\"", oe},
      {"u\"", ue},
      {"a\"", ae},
      {"a^u^", "au"},  // a and u lose the circumflex
      {"sea", "sea"},  // a vowel at the end is plain
      {"kuo", "kuo"},
  };
  for (const Case& c : cases) EXPECT_EQ(ComposeAccents(Text<80>(c.in)).Str(), c.out) << c.in;
}

TEST_F(WriterTest, WriteAtFillsCountingComposedLetters) {
  // The five characters compose to four, in columns 3 to 6. The width of 6 therefore leaves two
  // blanks, in columns 7 and 8, and the cursor ends in column 9.
  WriteAt(Text<80>("ka\"se"), 3, 5, 6, 14, 6);
  std::string row = RowBytes(5);
  EXPECT_EQ(row.substr(2, 6), "k\x84se  ");
  EXPECT_EQ(row[8], ' ');
  EXPECT_EQ(console::TheScreen().At(8, 5).bg, 6);  // the fill is in the background
  EXPECT_EQ(console::TheScreen().At(9, 5).bg, 0);  // and stops at the width
  EXPECT_EQ(console::WhereX(), 9);
}

TEST_F(WriterTest, WriteAtWithSmallWidthWritesAllAndWidth80WrapsTheCursor) {
  // The width is a minimum: six characters are written in full despite a width of 2.
  WriteAt(Text<80>("abcdef"), 1, 2, 2, 7, 0);
  EXPECT_EQ(RowBytes(2).substr(0, 6), "abcdef");
  WriteAt(Text<80>("x"), 1, 3, 80, 7, 1);
  EXPECT_EQ(console::TheScreen().At(80, 3).bg, 1);
  EXPECT_EQ(console::WhereX(), 1);
  EXPECT_EQ(console::WhereY(), 4);
}

TEST_F(WriterTest, WriteAtZeroMeansTheCursor) {
  console::GotoXY(10, 7);
  WriteAt(Text<80>("ab"), 0, 0, 0, 7, 0);
  EXPECT_EQ(RowBytes(7).substr(9, 2), "ab");
}

TEST_F(WriterTest, WriteClippedShowsOnlyTheVisibleColumns) {
  // The first character would stand in column -5, so "0" to "5" fall in columns -5 to 0 and "6" is
  // the first one visible.
  WriteClipped(Text<255>("0123456789"), -5, 1);
  EXPECT_EQ(RowBytes(1).substr(0, 5), "6789 ");
  // Columns 78 to 80 take "abc"; the rest is dropped and does not wrap to row 3.
  WriteClipped(Text<255>("abcdef"), 78, 2);
  EXPECT_EQ(RowBytes(2).substr(77), "abc");
  EXPECT_EQ(RowBytes(3)[0], ' ');
  WriteClipped(Text<255>("zzz"), 81, 4);
  // The three characters would take columns -2 to 0, just outside the left edge.
  WriteClipped(Text<255>("zzz"), -2, 4);
  EXPECT_EQ(RowBytes(4), std::string(80, ' '));
}

TEST_F(WriterTest, FillRowRepeatsWholePatternsThenBlanks) {
  FillRow(Text<80>(":::  "), 24, 1, 7);
  std::string row = RowBytes(24);
  std::string expected;
  for (int i = 0; i < 16; ++i) expected += ":::  ";
  EXPECT_EQ(row, expected);
  // 26 whole patterns fill 78 columns, and the last two stay blank because a pattern is not split.
  FillRow(Text<80>("abc"), 3, 1, 7);
  row = RowBytes(3);
  EXPECT_EQ(row.substr(75, 5), "abc  ");
  EXPECT_EQ(row.substr(0, 6), "abcabc");
  FillRow(Text<80>("x"), 25, 1, 7);  // never the last row
  EXPECT_EQ(RowBytes(25), std::string(80, ' '));
}

TEST_F(WriterTest, ClearRowsKeepsTheTextColour) {
  console::TextColor(9);
  ClearRows(2, 3, 2);
  EXPECT_EQ(console::TheScreen().At(1, 2).bg, 2);
  EXPECT_EQ(console::TheScreen().At(80, 3).bg, 2);
  EXPECT_EQ(console::TheScreen().At(1, 4).bg, 0);
  EXPECT_EQ(console::TheScreen().textColor, 9);
  ClearRows(5, 4, 3);  // nothing when first > last
  EXPECT_EQ(console::TheScreen().At(1, 5).bg, 0);
}

TEST_F(WriterTest, AskChoiceTakesOnlyItsAnswers) {
  console::MemoryBackend keys(*console::ParseKeys("<Up>xy"));
  console::SetBackend(&keys);
  // The lower-case y matches the Y among the answers and is returned as the capital.
  console::KeyPress k = AskChoice(Text<80>("Quit?"), Text<80>("JYEN"), 1, 10, 9, 0);
  EXPECT_EQ(k.ch, 'Y');
  EXPECT_EQ(keys.Bells(), 2);  // the arrow and the x
  EXPECT_EQ(RowBytes(10).substr(0, 6), "Quit? ");
}

}  // namespace
