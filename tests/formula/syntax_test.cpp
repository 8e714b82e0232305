#include "formula/syntax.hpp"

#include <gtest/gtest.h>

#include <string>

#include "harness/session.hpp"
#include "ui/messages.hpp"

namespace {

using namespace formula;
using harness::T;

class SyntaxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetDefaultMessages();
    ArityTable = {};
  }
  // The message number and error column of a check from column 1 (0 and -1 when accepted).
  std::pair<int, int> Check(const std::string& utf8, int startColumn = 1) {
    const SyntaxVerdict v = CheckFormula(Text<80>(T(utf8)), startColumn);
    if (v.ok) return {0, -1};
    EXPECT_TRUE(v.message == ui::Message(v.messageNumber)) << utf8;
    return {v.messageNumber, v.column};
  }
};

struct Refusal {
  const char* formula;
  int message;
  int pos;
};

TEST_F(SyntaxTest, RefusesWithTheMessageAndPositionOfTheFirstFault) {
  const Refusal cases[] = {
      {"", 14, 1},
      {"P»", 14, 2},
      {"Åx", 14, 3},
      {"ÅxÉy", 14, 5},
      {"P&¬", 104, 4},
      {"P)&Q", 13, 2},
      {"(P&Q", 13, 5},
      {"P &Q", 11, 2},
      {"P1", 11, 2},
      {"A├B", 11, 2},
      {"P[f]", 11, 3},
      {"Q[g]&Q[h]", 11, 3},
      {"P[q]", 11, 3},
      {"(P&Q)v7", 11, 7},
      {"P(x)", 102, 2},
      {"P[x y]", 11, 4},
      {"P[xy]", 106, 3},
      {"P[x,y", 106, 5},
      {"P[]", 104, 3},
      {"P[x", 104, 3},
      {"P[x]]", 104, 5},
      {"P[x,]", 104, 5},
      {"PQ", 104, 2},
      {"P¬Q", 104, 2},
      {"P[x]&P[x,y]", 101, 6},
      {"¬x=y", 104, 2},
      {"x&P", 14, 2},
      {"x", 14, 1},
      {"x=y=z", 104, 3},
      {"x=", 104, 2},
      {"x==y", 104, 3},
      {"Åxx=y", 104, 3},
      {"Åv", 14, 2},
      {"ÅvP", 104, 2},
      {"@&A", 11, 1},  // the prover's extra letter is never typed
      {"ÅxyP", 104, 3},
      {"&P", 104, 1},
      {"A&&B", 104, 3},
      {"A&[x]", 104, 3},
      {"()", 104, 2},
      {"((A&B)»C)", 16, 1},
      {"(A»B)", 16, 1},
      {"(P)", 16, 1},
      {"((A&B))»C", 16, 1},
      {"A&((B))", 16, 3},
      {"((A))&((B))", 16, 1},
      {"A&((B))v((C))", 16, 3},  // the leftmost doubled pair
      {"ÅxÉxP[x]", 100, 3},
      {"ÅxÅxÅxP", 100, 5},  // the last repeated quantifier of the prefix
      {"ÅxP[x]&Q[x]", 103, 7},
      {"P[x]&ÉxQ[x]", 103, 5},
      {"(ÅyP[y]&Q)&ÉyR[y]", 103, 11},
      {"P[x]&ÅxÅxQ[x]", 103, 5},  // replaces the 100 of the same operand
      {"A&Åx(P[x]vQ)&R[x]", 103, 13},
      {"A&(ÅxP[x]»Q[x])", 103, 10},  // inside a group, judged as a region of its own
      // Equations join two variables, and argument lists close.
      {"(x=)&P", 104, 4},
      {"x=(y)", 104, 3},
      {"(x)=y", 104, 4},
      {"x]=y", 104, 2},
      {"Åx(x)=y", 104, 6},
      {"Åx(x=p])", 104, 7},
      {"A[x,", 106, 5},
      {"A&(P[x,)", 106, 8},
      {"A&(P[)", 104, 6},
      {"A,B", 104, 2},
      {"(Åx)P[x]", 104, 4},  // a quantifier in parentheses of its own
      {"¬(Éy)P[y]", 104, 5},
  };
  for (const Refusal& c : cases) {
    ArityTable = {};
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
    ArityTable = {};
    EXPECT_EQ(Check(f), std::make_pair(0, -1)) << f;  // the column is left untouched
  }
}

TEST_F(SyntaxTest, ColumnsCountFromTheStartColumn) {
  EXPECT_EQ(Check("P(x)", 7), std::make_pair(102, 8));
  EXPECT_EQ(Check("", 12), std::make_pair(14, 12));
  EXPECT_EQ(Check("(P&Q", 3), std::make_pair(13, 7));  // one past the end
}

TEST_F(SyntaxTest, AritiesHoldForTheWholeTask) {
  EXPECT_EQ(Check("P[x]»Q"), std::make_pair(0, -1));
  EXPECT_EQ(ArityOf('P'), 1);
  EXPECT_EQ(ArityOf('Q'), 0);
  EXPECT_EQ(ArityOf('R'), -1);
  EXPECT_EQ(Check("P[y]&Q"), std::make_pair(0, -1));
  EXPECT_EQ(Check("A&P"), std::make_pair(101, 3));
  EXPECT_EQ(Check("Q[x]"), std::make_pair(101, 1));
  // An atom counts as soon as it is scanned, even when the formula is refused later.
  EXPECT_EQ(Check("R[x,y]&¬x"), std::make_pair(104, 9));
  EXPECT_EQ(ArityOf('R'), 2);
  EXPECT_EQ(Check("R[x]"), std::make_pair(101, 1));
  ArityTable = {};
  EXPECT_EQ(ArityOf('P'), -1);
  EXPECT_EQ(Check("P&R"), std::make_pair(0, -1));
}

TEST_F(SyntaxTest, EveryGroupOfALongChainIsAnalysed) {
  // Twelve groups at the top level: the fault lies in the last one.
  std::string f;
  for (int g = 0; g < 11; ++g) f += "(A&B)&";
  f += "(ÅxP[x]&Q[x])";
  ASSERT_EQ(Text<80>(T(f)).Length(), 79);
  EXPECT_EQ(Check(f), std::make_pair(103, 74));
  // The same chain without the fault is accepted, and so are groups nested deeply.
  ArityTable = {};
  std::string ok;
  for (int g = 0; g < 11; ++g) ok += "(A&B)&";
  ok += "(ÅxP[x]&Q[y])";
  EXPECT_EQ(Check(ok), std::make_pair(0, -1));
  ArityTable = {};
  std::string nested = "(ÅxP[x]&Q[x])";
  for (char letter = 'L'; letter >= 'B'; --letter)
    nested = "(" + std::string(1, letter) + "&" + nested + ")";
  nested = "A&" + nested;
  const int fault = Text<80>(T(nested)).Pos(Text<80>("&Q"));
  EXPECT_EQ(Check(nested), std::make_pair(103, fault));
}

TEST_F(SyntaxTest, EveryCheckGivesItsOwnVerdict) {
  EXPECT_EQ(Check("A&").first, 14);
  EXPECT_EQ(Check("A&B").first, 0);
}

}  // namespace
