#include "formula/syntax.hpp"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor.hpp"
#include "harness/session.hpp"
#include "ui/messages.hpp"

namespace {

using namespace formula;
using harness::T;

class SyntaxTest : public ::testing::Test {
 protected:
  // The message and error column of a check from column 1 (kNone and -1 when accepted).
  std::pair<msg::Number, int> Check(const std::string& utf8, int startColumn = 1) {
    const SyntaxVerdict v = CheckFormula(Text<80>(T(utf8)), startColumn, arities);
    if (v.ok) return {msg::kNone, -1};
    EXPECT_TRUE(editor::RefusalText(messages, v) == messages[v.messageNumber]) << utf8;
    return {v.messageNumber, v.column};
  }
  Arities arities;
  /// The message table as the program has it before its message file is read.
  const ui::MessageTable messages;
};

struct Refusal {
  const char* formula;
  msg::Number message;
  int pos;
};

TEST_F(SyntaxTest, RefusesWithTheMessageAndPositionOfTheFirstFault) {
  const Refusal cases[] = {
      {"", msg::kFormulaMissing, 1},
      {"P»", msg::kFormulaMissing, 2},
      {"Åx", msg::kFormulaMissing, 3},
      {"ÅxÉy", msg::kFormulaMissing, 5},
      {"P&¬", msg::kSymbolMisplaced, 4},
      {"P)&Q", msg::kParenthesesDoNotMatch, 2},
      {"(P&Q", msg::kParenthesesDoNotMatch, 5},
      {"P &Q", msg::kCharacterNotAllowed, 2},
      {"P1", msg::kCharacterNotAllowed, 2},
      {"A├B", msg::kCharacterNotAllowed, 2},
      {"P[f]", msg::kCharacterNotAllowed, 3},
      {"Q[g]&Q[h]", msg::kCharacterNotAllowed, 3},
      {"P[q]", msg::kCharacterNotAllowed, 3},
      {"(P&Q)v7", msg::kCharacterNotAllowed, 7},
      {"P(x)", msg::kRoundArguments, 2},
      {"P[x y]", msg::kCharacterNotAllowed, 4},
      {"P[xy]", msg::kArgumentListFault, 3},
      {"P[x,y", msg::kArgumentListFault, 5},
      {"P[]", msg::kSymbolMisplaced, 3},
      {"P[x", msg::kSymbolMisplaced, 3},
      {"P[x]]", msg::kSymbolMisplaced, 5},
      {"P[x,]", msg::kSymbolMisplaced, 5},
      {"PQ", msg::kSymbolMisplaced, 2},
      {"P¬Q", msg::kSymbolMisplaced, 2},
      {"P[x]&P[x,y]", msg::kOtherArity, 6},
      {"¬x=y", msg::kSymbolMisplaced, 2},
      {"x&P", msg::kFormulaMissing, 2},
      {"x", msg::kFormulaMissing, 1},
      {"x=y=z", msg::kSymbolMisplaced, 3},
      {"x=", msg::kSymbolMisplaced, 2},
      {"x==y", msg::kSymbolMisplaced, 3},
      {"Åxx=y", msg::kSymbolMisplaced, 3},
      {"Åv", msg::kFormulaMissing, 2},
      {"ÅvP", msg::kSymbolMisplaced, 2},
      {"@&A", msg::kCharacterNotAllowed, 1},  // the prover's extra letter is never typed
      {"ÅxyP", msg::kSymbolMisplaced, 3},
      {"&P", msg::kSymbolMisplaced, 1},
      {"A&&B", msg::kSymbolMisplaced, 3},
      {"A&[x]", msg::kSymbolMisplaced, 3},
      {"()", msg::kSymbolMisplaced, 2},
      {"((A&B)»C)", msg::kSuperfluousParentheses, 1},
      {"(A»B)", msg::kSuperfluousParentheses, 1},
      {"(P)", msg::kSuperfluousParentheses, 1},
      {"((A&B))»C", msg::kSuperfluousParentheses, 1},
      {"A&((B))", msg::kSuperfluousParentheses, 3},
      {"((A))&((B))", msg::kSuperfluousParentheses, 1},
      {"A&((B))v((C))", msg::kSuperfluousParentheses, 3},  // the leftmost doubled pair
      {"ÅxÉxP[x]", msg::kQuantifiedTwice, 3},
      {"ÅxÅxÅxP", msg::kQuantifiedTwice, 5},  // the last repeated quantifier of the prefix
      {"ÅxP[x]&Q[x]", msg::kQuantifiedAndFreeNext, 7},
      {"P[x]&ÉxQ[x]", msg::kQuantifiedAndFreeNext, 5},
      {"(ÅyP[y]&Q)&ÉyR[y]", msg::kQuantifiedAndFreeNext, 11},
      {"P[x]&ÅxÅxQ[x]", msg::kQuantifiedAndFreeNext, 5},  // replaces the 100 of the same operand
      {"A&Åx(P[x]vQ)&R[x]", msg::kQuantifiedAndFreeNext, 13},
      {"A&(ÅxP[x]»Q[x])", msg::kQuantifiedAndFreeNext,
       10},  // inside a group, judged as a region of its own
      // Equations join two variables, and argument lists close.
      {"(x=)&P", msg::kSymbolMisplaced, 4},
      {"x=(y)", msg::kSymbolMisplaced, 3},
      {"(x)=y", msg::kSymbolMisplaced, 4},
      {"x]=y", msg::kSymbolMisplaced, 2},
      {"Åx(x)=y", msg::kSymbolMisplaced, 6},
      {"Åx(x=p])", msg::kSymbolMisplaced, 7},
      {"A[x,", msg::kArgumentListFault, 5},
      {"A&(P[x,)", msg::kArgumentListFault, 8},
      {"A&(P[)", msg::kSymbolMisplaced, 6},
      {"A,B", msg::kSymbolMisplaced, 2},
      {"(Åx)P[x]", msg::kSymbolMisplaced, 4},  // a quantifier in parentheses of its own
      {"¬(Éy)P[y]", msg::kSymbolMisplaced, 5},
  };
  for (const Refusal& c : cases) {
    arities = {};
    EXPECT_EQ(Check(c.formula), std::make_pair(c.message, c.pos)) << c.formula;
  }
}

TEST_F(SyntaxTest, AcceptsWellFormedFormulas) {
  const char* accepted[] = {
      "A",
      "¬¬A",
      "A&B»CvD",
      "(A»B)&(B»A)",
      "(A&B)»C",
      "A&(B)",
      "x=y",
      "¬(x=y)",
      "Åx(x=y)",
      "(x=y)&P",
      "P[x]&Q[x,y]",
      "ÅxP[x]&ÅxQ[x]",
      "ÅxÉy(R[x,y]»R[y,x])",
      "¬ÅxP[x]vÉx¬P[x]",
      "ÅxÅyP[x,y]",
      "Åx(P[x]&Q[x])",
      "((A&B)vC)»D",
      "A»(B»(C»D))",
      "ÅxP",
  };
  for (const char* f : accepted) {
    arities = {};
    EXPECT_EQ(Check(f), std::make_pair(msg::kNone, -1)) << f;  // the column is left untouched
  }
}

TEST_F(SyntaxTest, ColumnsCountFromTheStartColumn) {
  EXPECT_EQ(Check("P(x)", 7), std::make_pair(msg::kRoundArguments, 8));
  EXPECT_EQ(Check("", 12), std::make_pair(msg::kFormulaMissing, 12));
  EXPECT_EQ(Check("(P&Q", 3), std::make_pair(msg::kParenthesesDoNotMatch, 7));  // one past the end
}

TEST_F(SyntaxTest, AritiesHoldForTheWholeTask) {
  EXPECT_EQ(Check("P[x]»Q"), std::make_pair(msg::kNone, -1));
  EXPECT_EQ(ArityOf(arities, 'P'), 1);
  EXPECT_EQ(ArityOf(arities, 'Q'), 0);
  EXPECT_EQ(ArityOf(arities, 'R'), -1);
  EXPECT_EQ(Check("P[y]&Q"), std::make_pair(msg::kNone, -1));
  EXPECT_EQ(Check("A&P"), std::make_pair(msg::kOtherArity, 3));
  EXPECT_EQ(Check("Q[x]"), std::make_pair(msg::kOtherArity, 1));
  // An atom counts as soon as it is scanned, even when the formula is refused later.
  EXPECT_EQ(Check("R[x,y]&¬x"), std::make_pair(msg::kSymbolMisplaced, 9));
  EXPECT_EQ(ArityOf(arities, 'R'), 2);
  EXPECT_EQ(Check("R[x]"), std::make_pair(msg::kOtherArity, 1));
  arities = {};
  EXPECT_EQ(ArityOf(arities, 'P'), -1);
  EXPECT_EQ(Check("P&R"), std::make_pair(msg::kNone, -1));
}

TEST_F(SyntaxTest, EveryGroupOfALongChainIsAnalysed) {
  // Twelve groups at the top level: the fault lies in the last one.
  std::string f;
  for (int g = 0; g < 11; ++g) f += "(A&B)&";
  f += "(ÅxP[x]&Q[x])";
  ASSERT_EQ(Text<80>(T(f)).Length(), 79);
  EXPECT_EQ(Check(f), std::make_pair(msg::kQuantifiedAndFreeNext, 74));
  // The same chain without the fault is accepted, and so are groups nested deeply.
  arities = {};
  std::string ok;
  for (int g = 0; g < 11; ++g) ok += "(A&B)&";
  ok += "(ÅxP[x]&Q[y])";
  EXPECT_EQ(Check(ok), std::make_pair(msg::kNone, -1));
  arities = {};
  std::string nested = "(ÅxP[x]&Q[x])";
  for (char letter = 'L'; letter >= 'B'; --letter)
    nested = "(" + std::string(1, letter) + "&" + nested + ")";
  nested = "A&" + nested;
  const int fault = Text<80>(T(nested)).Pos(Text<80>("&Q"));
  EXPECT_EQ(Check(nested), std::make_pair(msg::kQuantifiedAndFreeNext, fault));
}

TEST_F(SyntaxTest, EveryCheckGivesItsOwnVerdict) {
  EXPECT_EQ(Check("A&").first, msg::kFormulaMissing);
  EXPECT_EQ(Check("A&B").first, msg::kNone);
}

}  // namespace
