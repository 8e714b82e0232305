/*
 * Writes to the text screen model and reads back its cells, colours and cursor. Screen coordinates
 * start at 1 while the row strings start at 0, so column 79 is index 78. The screen is shared by
 * the free functions, which is why the text mode is set again before each test.
 */
#include "console/screen.hpp"

#include <gtest/gtest.h>

namespace {

using namespace console;

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTextMode(80); }
  std::string Row(int y) { return RowBytes(y); }
};

TEST_F(ScreenTest, WritingColumn80MovesToTheNextRow) {
  // Columns 79 and 80 take a and b, c opens row 4, and the cursor ends in column 2.
  GotoXY(79, 3);
  Write("abc");
  EXPECT_EQ(Row(3).substr(78), "ab");
  EXPECT_EQ(Row(4)[0], 'c');
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 4);
}

TEST_F(ScreenTest, FillingTheBottomRightCellDoesNotScroll) {
  GotoXY(1, 1);
  Write("top");
  GotoXY(78, 25);
  Write("xyz");
  EXPECT_EQ(Row(1).substr(0, 3), "top");
  EXPECT_EQ(Row(25).substr(77), "xyz");
  Write("!");  // only a further character scrolls
  EXPECT_EQ(Row(24).substr(77), "xyz");
  EXPECT_EQ(Row(25)[0], '!');
}

TEST_F(ScreenTest, ColoursGoWithEachCell) {
  // Adding 128 asks for blinking; the colour itself stays 1.
  TextColor(128 + 1);
  TextBackground(7);
  GotoXY(5, 2);
  Write("A");
  const Cell& c = TheScreen().At(5, 2);
  EXPECT_EQ(c.fg, 1);
  EXPECT_TRUE(c.blink);
  EXPECT_EQ(c.bg, 7);
  // Clearing uses the background now in force, from the cursor in column 6 to column 80, and
  // leaves the A its old one.
  TextBackground(2);
  ClrEol();
  EXPECT_EQ(TheScreen().At(6, 2).bg, 2);
  EXPECT_EQ(TheScreen().At(80, 2).bg, 2);
  EXPECT_EQ(TheScreen().At(5, 2).bg, 7);
}

TEST_F(ScreenTest, WindowClipsWrapsAndPositionsRelatively) {
  // The window is 4 columns wide, so ef wraps to its second line, and the cursor is reported as 3,
  // 2 relative to its corner.
  Window(11, 2, 14, 5);
  GotoXY(1, 1);
  Write("abcdef");
  EXPECT_EQ(Row(2).substr(10, 5), "abcd ");
  EXPECT_EQ(Row(3).substr(10, 2), "ef");
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(WhereY(), 2);
  GotoXY(5, 1);  // outside the window: ignored
  EXPECT_EQ(WhereX(), 3);
  FullWindow();
  EXPECT_EQ(WhereX(), 1);
}

TEST_F(ScreenTest, InsertAndDeleteLineStayInsideTheWindow) {
  for (int y = 1; y <= 8; ++y) {
    GotoXY(1, y);
    Write(std::string(1, static_cast<char>('0' + y)));
  }
  Window(1, 2, 80, 8);
  GotoXY(1, 4);
  InsLine();
  FullWindow();
  EXPECT_EQ(Row(1)[0], '1');
  EXPECT_EQ(Row(4)[0], '4');
  EXPECT_EQ(Row(5)[0], ' ');
  EXPECT_EQ(Row(6)[0], '5');
  EXPECT_EQ(Row(8)[0], '7');  // the window's last line fell out
  Window(1, 2, 80, 8);
  // This is screen row 2: its 2 goes, the rows below move up and the window's last line turns
  // blank.
  GotoXY(1, 1);
  DelLine();
  FullWindow();
  EXPECT_EQ(Row(2)[0], '3');
  EXPECT_EQ(Row(8)[0], ' ');
}

TEST_F(ScreenTest, FortyColumnModeHasFortyColumns) {
  SetTextMode(40);
  GotoXY(40, 1);
  Write("ab");
  EXPECT_EQ(Row(1).size(), 40u);
  EXPECT_EQ(Row(1)[39], 'a');
  EXPECT_EQ(Row(2)[0], 'b');
}

}  // namespace
