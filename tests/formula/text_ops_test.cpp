/*
 * Exercises the operations that take sequents and formulas apart as plain text: splitting, finding
 * the main connective, handling parentheses and classifying variables. Most tests run tables of
 * UTF-8 inputs, converted by T to one code page byte per symbol, so the expected positions count
 * symbols from 1, and 0 means nothing was found. The fixture puts a memory back end behind the
 * global screen, which lets tests prove that the text operations draw nothing and read no key,
 * while ui::StopIfNotAFormula does both.
 */
#include "formula/text_ops.hpp"

#include <gtest/gtest.h>

#include "console/backend.hpp"
#include "console/errors.hpp"
#include "console/screen.hpp"
#include "harness/session.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"

namespace {

using namespace formula;
using harness::T;
using harness::Utf8;

class TextOpsTest : public ::testing::Test {
 protected:
  // Tests also call this inside their loops to get a blank screen for each case. The back end
  // object stays the same, so its bell and key counts run on.
  void SetUp() override {
    console::TheScreen() = console::Screen{};
    console::SetTextMode(80);
    console::SetBackend(&backend);
  }
  // The console keeps a pointer to the fixture's member, so it is cleared before the fixture is
  // destroyed.
  void TearDown() override { console::SetBackend(nullptr); }
  console::MemoryBackend backend;
};

TEST_F(TextOpsTest, SplitsAtTheFirstTurnstile) {
  EXPECT_EQ(Utf8(Succedent(T("A,P[x,y]├B»C"))), "B»C");
  EXPECT_EQ(Utf8(Antecedent(T("A,P[x,y]├B»C"))), "A,P[x,y]");
  // Only the first turnstile splits; a second one stays in the succedent as ordinary text.
  EXPECT_EQ(Utf8(Succedent(T("A├B├C"))), "B├C");
  EXPECT_EQ(Utf8(Antecedent(T("A├B├C"))), "A");
  EXPECT_TRUE(Succedent(T("A├")).Empty());
  EXPECT_TRUE(Antecedent(T("├A")).Empty());
}

// Every sequent the program takes apart has its turnstile (typed ones are checked, premises are
// built with it, stored ones are checked before they are used): a text without one has no
// parts, and nothing is drawn or waited for.
TEST_F(TextOpsTest, ASequentWithoutTurnstileHasNoParts) {
  for (bool succedent : {true, false}) {
    SetUp();
    Text<80> result = succedent ? Succedent(T("A&B")) : Antecedent(T("A&B"));
    EXPECT_TRUE(result.Empty());
    EXPECT_EQ(console::RowBytes(ui::MessageRow), std::string(80, ' '));
    EXPECT_EQ(backend.Bells(), 0);
    EXPECT_EQ(backend.KeysRead(), 0);
  }
}

TEST_F(TextOpsTest, LastAntecedentFormula) {
  struct Case {
    const char* sequent;
    const char* last;
  };
  // A comma inside brackets does not separate formulas, so A,P[x,y]├B gives P[x,y]. A comma at the
  // very start or end of the antecedent stays with its neighbour, as in "B," and ",A".
  const Case cases[] = {
      {"A,P[x,y]├B", "P[x,y]"}, {"A,B,C├D", "C"},     {"├B", ""},     {"A├B", "A"},
      {"P[x,y]├B", "P[x,y]"},   {"A,B,├C", "B,"},     {",A├B", ",A"}, {"A&B", ""},
      {"AvB,C»D├E", "C»D"},     {"R[x,y,z],Q├", "Q"}, {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(LastAntecedentFormula(T(c.sequent))), c.last) << c.sequent;
}

TEST_F(TextOpsTest, MainConnectivePos) {
  struct Case {
    const char* formula;
    int pos;
  };
  // The weakest connective outside parentheses wins, with » weaker than v and v weaker than &;
  // among equals it is the rightmost. In A&BvC»D&E that is » at 6, and in A»B»C the second » at 4.
  // With no such connective the leading negation or quantifier counts, and for an atom such as
  // P[x,y] its letter at 1.
  const Case cases[] = {
      {"A»B»C", 4},      {"(A»B)»C", 6}, {"A»(B»C)", 2},   {"AvB&C", 2},  {"¬A&B", 3},
      {"¬(A&B)", 1},     {"ÅxP[x]", 1},  {"x=y", 2},       {"P", 1},      {"A&BvC»D&E", 6},
      {"A&B&C", 4},      {"AvBvC", 4},   {"¬ÅxP[x]vQ", 8}, {"P[x,y]", 1}, {"(A&B)v(C»D)", 6},
      {"Åx(P[x]»Q)", 1}, {"x", 1},       {"»", 1},         {"(x=y)", 3},  {"Éx(x=y)&A", 8},
  };
  for (const Case& c : cases) EXPECT_EQ(MainConnectivePos(T(c.formula)), c.pos) << c.formula;
  EXPECT_EQ(Utf8(std::string(1, static_cast<char>(MainConnective(T("A&B»C"))))), "»");
  // The result is a code page byte, and É is 0x90 in code page 437.
  EXPECT_EQ(MainConnective(T("ÉxP[x]")), 0x90);
  EXPECT_EQ(MainConnective(T("Q[x]")), 'Q');
}

// A text that is no formula where one must be: the text operations find no main connective and
// record the text, drawing nothing; the screen-bound caller then ends the program with the
// internal error, after showing the text and waiting for one key.
TEST_F(TextOpsTest, NotAFormulaIsRecordedAndEndsTheProgramAfterOneKey) {
  // (A&B) belongs here because its only connective is hidden inside the outer pair; callers have
  // to strip that pair first.
  for (const char* text : {"", "xy", "(A&B)", "&&"}) {
    SetUp();
    NotAFormula fault;
    EXPECT_EQ(MainConnectivePos(T(text), fault), 0) << text;
    ASSERT_TRUE(fault.found) << text;
    EXPECT_EQ(Utf8(fault.text), text);
    EXPECT_EQ(MainConnective(T(text)), 0) << text;
    EXPECT_EQ(console::RowBytes(12), std::string(80, ' '));
    // The key is queued beforehand because StopIfNotAFormula waits for one before it throws.
    backend.Push(console::OrdinaryKey('k'));
    // The count includes keys read for earlier texts, so only the difference is meaningful.
    const int keysBefore = backend.KeysRead();
    console::GotoXY(5, 12);
    EXPECT_THROW(ui::StopIfNotAFormula(fault), console::InternalError) << text;
    // The cursor was put at column 5, which is index 4 of the row. The prefix takes 10 characters
    // and the text follows, so "xy" needs 12. The texts are ASCII, so their byte length equals the
    // columns they fill.
    EXPECT_EQ(Utf8(console::RowBytes(12).substr(4, 10 + std::string(text).size())),
              std::string("Syntax!!: ") + text);
    EXPECT_EQ(backend.KeysRead(), keysBefore + 1);
  }
  NotAFormula none;
  EXPECT_EQ(MainConnectivePos(T("A&B"), none), 2);
  EXPECT_FALSE(none.found);
  const int keysBefore = backend.KeysRead();
  ui::StopIfNotAFormula(none);  // nothing to stop for
  EXPECT_EQ(backend.KeysRead(), keysBefore);
}

TEST_F(TextOpsTest, LastPosAndMatchingParen) {
  EXPECT_EQ(LastPos('A', T("AbA")), 3);
  EXPECT_EQ(LastPos('z', T("AbA")), 0);
  // The nesting depth decides the partner: the pair opened at 1 closes at 7, the inner one opened
  // at 4 closes at 6. An unclosed parenthesis or a position outside the text gives 0.
  EXPECT_EQ(MatchingParen(T("(A&(B))"), 1), 7);
  EXPECT_EQ(MatchingParen(T("(A&(B))"), 4), 6);
  EXPECT_EQ(MatchingParen(T("(A&B"), 1), 0);
  EXPECT_EQ(MatchingParen(T("(A)"), 4), 0);
  EXPECT_EQ(MatchingParen(T("(A)"), 0), 0);
  EXPECT_EQ(MatchingParen(T(""), 1), 0);
}

TEST_F(TextOpsTest, StripOuterParensInBothCapacities) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A pair goes only if its first parenthesis closes at the very end, and this repeats until none
  // is left. In (A)v(B) the first one closes at 3, so nothing is removed; ((A)&B) loses one pair
  // and then stops at (A)&B.
  const Case cases[] = {
      {"((A))", "A"}, {"(A)v(B)", "(A)v(B)"}, {"", ""},   {"((A&B))", "A&B"}, {"(", "("},
      {")", ")"},     {"((A)&B)", "(A)&B"},   {"()", ""}, {"(A&B", "(A&B"}};
  for (const Case& c : cases) {
    Text<80> t80 = Text<80>(T(c.in));
    StripOuterParens(t80);
    EXPECT_EQ(Utf8(t80), c.out) << c.in;
    Text<255> t255 = T(c.in);
    StripOuterParens(t255);
    EXPECT_EQ(Utf8(t255), c.out) << c.in;
  }
}

TEST_F(TextOpsTest, FullyParenthesize) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Each &, v and » gets a pair of its own, the outermost included, and other pairs go. Atoms,
  // negations and equations get none, so (x=y)vP becomes (x=yvP).
  const Case cases[] = {
      {"A&B»C", "((A&B)»C)"},
      {"A&(B»C)", "(A&(B»C))"},
      {"AvB&C", "(Av(B&C))"},
      {"¬(A)", "¬A"},
      {"Åx(P[x]vQ)", "Åx(P[x]vQ)"},
      {"((P))", "P"},
      {"A»B»C", "((A»B)»C)"},
      {"(A)»((B))", "(A»B)"},
      {"¬¬(A&B)", "¬¬(A&B)"},
      {"ÅxÉy(R[x,y]&x=y)", "ÅxÉy(R[x,y]&x=y)"},
      {"x=y", "x=y"},
      {"(x=y)vP", "(x=yvP)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8(FullyParenthesize(T(c.in))), c.out) << c.in;
  // Formulas that differ only in redundant parentheses become one text.
  EXPECT_EQ(FullyParenthesize(T("(A&B)&C")), FullyParenthesize(T("A&B&C")));
  // Grouping is kept as written: A&(B&C) becomes (A&(B&C)), while A&B&C is read from the left as
  // ((A&B)&C).
  EXPECT_FALSE(FullyParenthesize(T("A&(B&C)")) == FullyParenthesize(T("A&B&C")));
}

TEST_F(TextOpsTest, OccurrenceKind) {
  struct Case {
    const char* text;
    int pos;
    Occurrence kind;
  };
  // A quantifier reaches over the one unit after it, not past a connective at its own level. In
  // ÅxP[x]&Q[x] the x at 5 is therefore bound and the x at 10 free, while parentheses round the
  // whole conjunction bring the second x into the scope too. A quantifier for another variable
  // binds nothing, as in ÅxP[y].
  const Case cases[] = {
      {"ÅxP[x]&Q[x]", 2, Occurrence::QuantifierVariable},
      {"ÅxP[x]&Q[x]", 5, Occurrence::Bound},
      {"ÅxP[x]&Q[x]", 10, Occurrence::Free},
      {"ÅxP[y]", 5, Occurrence::Free},
      {"Åx(P[x]&Q[x])", 11, Occurrence::Bound},
      {"ÅxP[x],Q[x]├R", 10, Occurrence::Free},  // the comma ends the scope
      {"(ÅxP[x])&Q[x]", 12, Occurrence::Free},  // so does the end of the group
      {"ÅxR[x,x]", 7, Occurrence::Bound},       // a comma inside brackets does not
      {"ÅxP[x]├Q[x]", 10, Occurrence::Free},
      {"Åx(P[x]├Q[x])", 11, Occurrence::Bound},  // a turnstile inside a group does not
      {"ÉxÅyR[x,y]&S[x]", 9, Occurrence::Bound},
      {"ÉxÅyR[x,y]&S[x]", 14, Occurrence::Free},
      {"¬ÅxP[x]vP[x]", 11, Occurrence::Free},
      {"Åx¬(P[x]»Q[x])", 12, Occurrence::Bound},
      {"P[x]&ÅxQ[x]", 3, Occurrence::Free},
      {"Åxx=y", 3, Occurrence::Bound},
  };
  for (const Case& c : cases) {
    Text<80> t = Text<80>(T(c.text));
    // The variable asked about is read from the text at the same position counted from 1, so the
    // two arguments cannot disagree.
    EXPECT_EQ(OccurrenceKind(t, c.pos, t[c.pos]), c.kind) << c.text << " at " << c.pos;
  }
}

TEST_F(TextOpsTest, FreeBoundClash) {
  EXPECT_EQ(FreeBoundClash(Text<80>(T("ÅxP[x]&Q[x]"))), 'x');
  EXPECT_EQ(FreeBoundClash(Text<80>(T("P[x]&ÅxQ[x]"))), 'x');
  EXPECT_EQ(FreeBoundClash(Text<80>(T("ÅxP[x]&Q[y]"))), ' ');
  EXPECT_EQ(FreeBoundClash(Text<80>(T("ÅxP[x]&ÉxQ[x]"))), ' ');  // only quantified and bound
  // Both y and z are free on the left and quantified on the right. The answer is z, whose
  // quantifier comes first, although y is the first free variable.
  EXPECT_EQ(FreeBoundClash(Text<80>(T("R[y,z]&ÅzÉyR[y,z]"))), 'z');
  EXPECT_EQ(FreeBoundClash(Text<80>(T(""))), ' ');
}

TEST_F(TextOpsTest, InsideBrackets) {
  EXPECT_TRUE(InsideBrackets(Text<80>(T("P[x,y]")), 4));
  // The brackets themselves, here at 2 and 6, count as inside.
  EXPECT_TRUE(InsideBrackets(Text<80>(T("P[x,y]")), 2));
  EXPECT_TRUE(InsideBrackets(Text<80>(T("P[x,y]")), 6));
  EXPECT_FALSE(InsideBrackets(Text<80>(T("P[x]&Q")), 5));
  EXPECT_FALSE(InsideBrackets(Text<80>(T("P[x]&Q")), 1));
  EXPECT_FALSE(InsideBrackets(Text<80>(T("P[x]")), 0));
}

TEST_F(TextOpsTest, LeadingNumber) {
  struct Case {
    const char* text;
    int value;
  };
  // Digits are read from the first character up to the first that is no digit, so a leading blank
  // or letter gives 0. Values above 32767 are held at 32767, even one too large for a 32-bit int.
  const Case cases[] = {{"12 A├B", 12},   {"7/15", 7},      {"", 0},
                        {" 12", 0},       {"A12", 0},       {"007", 7},
                        {"32767", 32767}, {"32768", 32767}, {"99999999999", 32767},
                        {"5", 5}};
  for (const Case& c : cases) EXPECT_EQ(LeadingNumber(Text<80>(T(c.text))), c.value) << c.text;
}

TEST_F(TextOpsTest, RemoveBlanks) {
  EXPECT_EQ(Utf8(RemoveBlanks(Text<80>(T("A , B ├ C")))), "A,B├C");
  EXPECT_EQ(Utf8(RemoveBlanks(Text<80>(T("   ")))), "");
}

}  // namespace
