/*
 * Checks how the text of a message file becomes a table of numbered messages. The fixture gives
 * each test a fresh table, into which it can parse contents passed as a string. Numbers that no
 * line has set keep a default text, and a malformed number ends in a console::IoError.
 */
#include "ui/messages.hpp"

#include <gtest/gtest.h>

#include "console/errors.hpp"

namespace {

class MessagesTest : public ::testing::Test {
 protected:
  void Parse(const std::string& contents) { ui::ParseMessages(table, contents, "PREDMSG.ENG"); }
  const base::Text<80>& Message(msg::Number n) const { return table[n]; }
  ui::MessageTable table;
};

TEST_F(MessagesTest, DefaultsShowTheNumberInThreeColumns) {
  EXPECT_EQ(Message(msg::kQuitQuestion).Str(), "Msg.  7");
  EXPECT_EQ(Message(msg::kGoOnWithoutHelp).Str(), "Msg. 42");
  EXPECT_EQ(Message(msg::Number{120}).Str(), "Msg.120");
}

TEST_F(MessagesTest, LinesFollowTheFileFormat) {
  Parse("5 word\n");
  EXPECT_EQ(Message(msg::kDeleteQuestion).Str(), "word");
  EXPECT_EQ(Message(msg::kNothingToWrite).Str(), "Msg.  6");
  // Only the first blank separates number and text; the second belongs to the text.
  Parse("5  two blanks\n");
  EXPECT_EQ(Message(msg::kDeleteQuestion).Str(), " two blanks");
  // A number alone sets an empty text, which differs from keeping the default.
  Parse("8\n");
  EXPECT_EQ(Message(msg::kCompleteGoal).Str(), "");
  // Blank lines and leading white space are skipped and a plus sign is accepted, but a tab after
  // the number stays in the text.
  Parse("\n\n   \t 9\ttabbed\n+10 plus\n");
  EXPECT_EQ(Message(msg::Number{9}).Str(), "\ttabbed");
  EXPECT_EQ(Message(msg::kProofComplete).Str(), "plus");
  // The later of two lines with the same number wins, and the carriage return is dropped.
  Parse("11 first\n11 second\r\n");
  EXPECT_EQ(Message(msg::kCharacterNotAllowed).Str(), "second");
}

TEST_F(MessagesTest, LongTextsAreCutAndOutOfRangeNumbersIgnored) {
  Parse("12 " + std::string(100, 'x') + "\n120 never\n0 zero\n-3 negative\n200 big\n119 last");
  EXPECT_EQ(Message(msg::Number{12}).Str(), std::string(80, 'x'));
  EXPECT_EQ(Message(msg::Number{120}).Str(), "Msg.120");
  EXPECT_EQ(Message(msg::Number{119}).Str(), "last");
}

TEST_F(MessagesTest, ABadNumberIsARunTimeErrorNamingFileAndLine) {
  // 40000 raises the error, whereas 200 in the test above is merely passed over.
  for (const std::string bad : {"1 ok\n12a text\n", "x text\n", "40000 too big\n", "- alone\n"}) {
    try {
      Parse(bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const console::IoError& e) {
      EXPECT_EQ(e.file, "PREDMSG.ENG");
      EXPECT_NE(std::string(e.what()).find("line"), std::string::npos) << e.what();
    }
  }
}

TEST_F(MessagesTest, AHugeBadTokenIsQuotedCut) {
  for (const std::string& token : {std::string(1 << 20, 'x'), std::string(1 << 20, '7')}) {
    try {
      Parse("3 fine\n" + token + " text\n");
      ADD_FAILURE() << "accepted";
    } catch (const console::IoError& e) {
      const std::string quoted = "\"" + token.substr(0, 40) + "...\"";
      EXPECT_EQ(e.reason.substr(0, 8 + quoted.size()), "line 2: " + quoted);
      EXPECT_LT(e.reason.size(), 100u);
    }
  }
}

}  // namespace
