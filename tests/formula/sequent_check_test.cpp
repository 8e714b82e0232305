/*
 * Pins down which sequents are accepted and, for the others, which message and column the refusal
 * carries. Run turns a UTF-8 text into a padded line and hands it to CheckSequent together with
 * the fixture's arities; the tests then compare the verdict and the wording that
 * editor::RefusalText makes of it. The arities survive from one call to the next within a test, so
 * the loops whose texts have argument lists clear them before each case. Columns count from 1, one
 * per symbol.
 */
#include "formula/sequent_check.hpp"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437.hpp"
#include "editor/editor.hpp"
#include "formula/syntax.hpp"
#include "harness/session.hpp"
#include "ui/messages.hpp"

namespace {

using namespace formula;
using harness::T;

class SequentCheckTest : public ::testing::Test {
 protected:
  // The editor's line: startColumn - 1 blanks, then the text.
  SyntaxVerdict Run(const std::string& utf8, int startColumn = 1) {
    // The blanks make line positions equal screen columns: with startColumn 4, three blanks come
    // first and the text begins at position 4.
    return CheckSequent(Text<80>(std::string(startColumn - 1, ' ') + harness::Cp(utf8)),
                        startColumn, arities);
  }
  Arities arities;
  /// The message table as the program has it before its message file is read.
  const ui::MessageTable messages;
};

TEST_F(SequentCheckTest, AcceptsWellFormedSequents) {
  // An empty antecedent is allowed, and the commas inside R[x,y] do not separate formulas.
  for (const char* s :
       {"A├B", "├A", "A,B├A&B", "R[x,y]├R[x,y]", "P[x],ÅxP[x]»Q├Q", "A»B,A├B", "x=y├y=x"}) {
    arities = {};
    SyntaxVerdict r = Run(s, 5);
    EXPECT_TRUE(r.ok) << s << ": " << r.messageNumber << " at " << r.column;
  }
}

TEST_F(SequentCheckTest, RefusesTheStructureOfTheSequent) {
  struct Case {
    const char* text;
    int startColumn;
    msg::Number message;
    int column;
  };
  // The column depends on the fault. Without a turnstile it is the start column; with two it is
  // the second one, so A├B├C from column 6 gives 9. An empty formula is reported where its first
  // symbol should stand: in A,,B├C from column 5 that is the second comma, at 7.
  const Case cases[] = {
      {"A&B", 1, msg::kNotOneTurnstile, 1},   {"A&B", 4, msg::kNotOneTurnstile, 4},
      {"", 3, msg::kNotOneTurnstile, 3},      {"A├B├C", 1, msg::kNotOneTurnstile, 4},
      {"A├B├C", 6, msg::kNotOneTurnstile, 9}, {"A,,B├C", 5, msg::kEmptyFormula, 7},
      {",A├B", 1, msg::kEmptyFormula, 1},     {"A,├B", 1, msg::kEmptyFormula, 3},
      {"A,B,├C", 2, msg::kEmptyFormula, 6},   {",├B", 1, msg::kEmptyFormula, 1},
  };
  for (const Case& c : cases) {
    SyntaxVerdict r = Run(c.text, c.startColumn);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.messageNumber, c.message) << c.text;
    EXPECT_EQ(r.column, c.column) << c.text;
    EXPECT_FALSE(r.keepCursor) << c.text;
  }
  // This refusal alone is expected to have the turnstile glyph appended to its message; the
  // empty-formula message below comes out unchanged.
  Text<80> with = messages[msg::kNotOneTurnstile];
  with.Append(cp437::kTurnstile);
  EXPECT_TRUE(editor::RefusalText(messages, Run("A")) == with);
  EXPECT_TRUE(editor::RefusalText(messages, Run("A,├B")) == messages[msg::kEmptyFormula]);
}

TEST_F(SequentCheckTest, SequentWithoutSuccedentKeepsTheCursor) {
  for (const char* s : {"A├", "├", "A,B├"}) {
    SyntaxVerdict r = Run(s, 3);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messageNumber, msg::kNoSuccedent) << s;
    EXPECT_TRUE(r.keepCursor) << s;
    EXPECT_TRUE(editor::RefusalText(messages, r) == messages[msg::kNoSuccedent]);
  }
}

TEST_F(SequentCheckTest, EveryFormulaIsCheckedAtItsOwnColumn) {
  struct Case {
    const char* text;
    int startColumn;
    msg::Number message;
    int column;
  };
  const Case cases[] = {
      {"P(x)├Q", 3, msg::kRoundArguments, 4},
      {"A├P»", 1, msg::kFormulaMissing, 4},
      {"A,B├C ", 1, msg::kCharacterNotAllowed, 6},
      {"A&,B├C", 1, msg::kFormulaMissing, 2},
      {"A,P[xy]├C", 10, msg::kArgumentListFault, 14},
      {"A├(B)", 1, msg::kSuperfluousParentheses, 3},
      {"A&,B├P»", 1, msg::kFormulaMissing, 2},  // the antecedent comes first
      {"P[x]├P", 1, msg::kOtherArity, 6},       // arities hold across the formulas of a sequent
  };
  for (const Case& c : cases) {
    // P stands without arguments in A├P» and with one in P[x]├P. If its arity carried over, the
    // later case would be refused at its first P instead of at column 6.
    arities = {};
    SyntaxVerdict r = Run(c.text, c.startColumn);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.messageNumber, c.message) << c.text;
    EXPECT_EQ(r.column, c.column) << c.text;
    EXPECT_TRUE(editor::RefusalText(messages, r) == messages[c.message]) << c.text;
  }
}

TEST_F(SequentCheckTest, FormulaLine) {
  EXPECT_TRUE(CheckFormulaLine(Text<80>(T("  A&B")), 3, arities).ok);
  SyntaxVerdict r = CheckFormulaLine(Text<80>(T("  A&")), 3, arities);
  EXPECT_EQ(r.messageNumber, msg::kFormulaMissing);
  EXPECT_EQ(r.column, 4);
  // A line with nothing from the start column on is reported at that column, although the line
  // itself is only two characters long.
  EXPECT_EQ(CheckFormulaLine(Text<80>(T("  ")), 3, arities).column, 3);
}

}  // namespace
