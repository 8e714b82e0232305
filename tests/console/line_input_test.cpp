/*
 * Runs the line reader on scripted keys and looks at both the returned text and the echo on the
 * screen row. A memory backend supplies the keys, and the cursor position set beforehand decides
 * where the echo begins.
 */
#include "console/line_input.hpp"

#include <gtest/gtest.h>

#include "console/backend.hpp"
#include "console/screen.hpp"

namespace {

using namespace console;

class LineInputTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTextMode(80); }
  // The backend is a member of the fixture, so it is detached before that member is destroyed.
  void TearDown() override { SetBackend(nullptr); }
  std::string Read(std::string_view keys, int maxLength, int x = 10, int y = 9) {
    keys_ = MemoryBackend(*ParseKeys(keys));
    SetBackend(&keys_);
    GotoXY(x, y);
    return ReadLineWithEcho(maxLength);
  }
  MemoryBackend keys_;
};

TEST_F(LineInputTest, EchoesAndEndsAtEnter) {
  EXPECT_EQ(Read("proof<Enter>", 8), "proof");
  // Column 10 is index 9 of the row; the blank after the word shows that Enter leaves no mark.
  EXPECT_EQ(RowBytes(9).substr(9, 6), "proof ");
  EXPECT_EQ(WhereX(), 15);
}

TEST_F(LineInputTest, BackspaceTakesTheLastCharacterBack) {
  EXPECT_EQ(Read("abc<BS><BS>x<Enter>", 8), "ax");
  EXPECT_EQ(RowBytes(9).substr(9, 3), "ax ");
  SetTextMode(80);
  EXPECT_EQ(Read("<BS><BS>a<Enter>", 8), "a");  // nothing to take back at the start
  // Index 8 is column 9, left of the start, which the surplus backspaces must leave alone.
  EXPECT_EQ(RowBytes(9).substr(8, 3), " a ");
}

TEST_F(LineInputTest, KeepsAtMostTheLengthAndIgnoresOtherKeys) {
  EXPECT_EQ(Read("abcdefghijkl<Enter>", 10), "abcdefghij");
  EXPECT_EQ(RowBytes(9).substr(9, 11), "abcdefghij ");
  EXPECT_EQ(Read("a<Up><F1><Tab>b<Enter>", 8), "ab");
  EXPECT_EQ(Read("a<Esc>b<Enter>", 8), "ab");  // Esc is no way out here
}

TEST_F(LineInputTest, EscGivesTheInputUpWhereThatIsOffered) {
  keys_ = MemoryBackend(*ParseKeys("ab<Esc>c<Enter>"));
  SetBackend(&keys_);
  GotoXY(10, 9);
  const LineRead given = ReadLineOrEscape(8);
  EXPECT_TRUE(given.escaped);
  EXPECT_EQ(given.text, "ab");
  const LineRead ended = ReadLineOrEscape(8);  // the keys after Esc are a new line
  EXPECT_FALSE(ended.escaped);
  EXPECT_EQ(ended.text, "c");
}

}  // namespace
