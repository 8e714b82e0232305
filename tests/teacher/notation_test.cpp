// Task files in the notations teachers write, as check, check --fix and ref read them.
#ifdef TURNSTILE_TEACHER_BIN

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/session.hpp"
#include "teacher/fixture.hpp"

namespace {

using teacher_test::Outcome;
using teacher_test::TeacherTest;

// One set of tasks in the code page, in UTF-8 with the logic books' symbols, and in ASCII. The
// heading's "->" is no goal and stays as it is.
const std::string kCodePage =
    "Week C -> proofs\n1 A&B├BvA /3\n2 A»B,¬B├¬A /6\n3 ÅxP[x]├ÉxP[x] /3\n4 ├¬(A&¬A)\n";
const std::string kUtf8 =
    "Week C -> proofs\n1 A∧B⊢B∨A /3\n2 A→B,¬B⊢¬A /6\n3 ∀xP[x]⊢∃xP[x] /3\n4 ⊢¬(A∧¬A)\n";
const std::string kAscii =
    "Week C -> proofs\r\n1 A & B |- B v A /3\r\n2 A->B, ~B |- ~A /6\r\n3 ÅxP[x]|-ÉxP[x] /3\r\n"
    "4 |- ~(A&~A)\r\n";

const std::string kTaskReport =
    "1\tA&B├BvA\tok level 0 valid\n"
    "2\tA»B,¬B├¬A\tok level 0 valid\n"
    "3\tÅxP[x]├ÉxP[x]\tok level 1 valid\n"
    "4\t├¬(A&¬A)\tok level 0 valid\n";

class NotationTest : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    Put("CP.TSK", kCodePage);
    PutRaw("UTF.TSK", kUtf8);
    Put("ASCII.TSK", kAscii);
    Put("PREDMSG.ENG", harness::TestMessageFile());
  }
};

TEST_F(NotationTest, EveryNotationIsReadAsTheCodePagesOwn) {
  Outcome o = Run("check CP.TSK");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out, "encoding: code page 437\n" + kTaskReport);
  o = Run("check UTF.TSK");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out, "encoding: UTF-8, converted to code page 437\n" + kTaskReport);
  o = Run("check ASCII.TSK");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out,
            "encoding: code page 437\n"
            "notation: 9 ASCII forms (-> |- ~) read as the symbols » ├ ¬\n" +
                kTaskReport);
  // ref reads them alike.
  const std::string lengths = Run("ref CP.TSK").out;
  EXPECT_NE(lengths.find("2\tA»B,¬B├¬A\tlength "), std::string::npos) << lengths;
  EXPECT_EQ(Run("ref UTF.TSK").out, lengths);
  EXPECT_EQ(Run("ref ASCII.TSK").out, lengths);
}

TEST_F(NotationTest, ACharacterTheNotationLacksComesWithWhatToWriteInstead) {
  Put("SLIP.TSK", "1 A^B├A\n2 A|B├BvA\n3 !A├A»B\n4 A=>B├A»B\n5 A<->B\n6 ├P[f]\n7 A├A\n");
  const Outcome o = Run("check SLIP.TSK");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out,
            "encoding: code page 437\n"
            "notation: 1 ASCII form (-> |- ~) read as the symbols » ├ ¬\n"
            "1\tA^B├A\trefused message 11 column 2: [M11] (write & or ∧ for and)\n"
            "2\tA|B├BvA\trefused message 11 column 2: [M11] (write v or ∨ for or)\n"
            "3\t!A├A»B\trefused message 11 column 1: [M11] (write ~ or ¬ for not)\n"
            "4\tA=>B├A»B\trefused message 11 column 3: [M11] (write -> or → for implies, |- or "
            "⊢ for the turnstile)\n"
            "5\tA<»B\tformula refused message 11 column 2: [M11] (there is no equivalence: write "
            "(A->B)&(B->A))\n"
            "6\t├P[f]\trefused message 11 column 4: [M11] (f, g, h and q are not variables: take "
            "a-e, i-p, r-u or w-z)\n"
            "7\tA├A\tok level 0 valid\n");
}

TEST_F(NotationTest, FixWritesTheFileInTheCodePage) {
  // UTF-8 and ASCII become the code page file, byte for byte but for the ASCII file's line ends.
  Outcome o = Run("check --fix UTF.TSK");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.err, "turnstile-teacher: UTF.TSK: written in code page 437\n");
  EXPECT_EQ(o.out, "encoding: code page 437\n" + kTaskReport);
  EXPECT_EQ(Bytes("UTF.TSK"), Bytes("CP.TSK"));
  o = Run("check ASCII.TSK --fix");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(Bytes("ASCII.TSK"), harness::Cp("Week C -> proofs\r\n1 A & B ├ B v A /3\r\n"
                                            "2 A»B, ¬B ├ ¬A /6\r\n3 ÅxP[x]├ÉxP[x] /3\r\n"
                                            "4 ├ ¬(A&¬A)\r\n"));

  // A UTF-8 file without a symbol of the notation is meant as UTF-8 all the same.
  PutRaw("HEAD.TSK", "Übungen\n1 A&B>B\n");
  EXPECT_EQ(Run("check --fix HEAD.TSK").code, 1);
  EXPECT_EQ(Bytes("HEAD.TSK"), harness::Cp("Übungen\n1 A&B>B\n"));

  // Nothing to write, and files that cannot be written in the code page.
  o = Run("check --fix CP.TSK");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.err,
            "turnstile-teacher: CP.TSK: nothing to write: the file is in the program's code page "
            "already\n");
  struct Unfixable {
    std::string name, bytes, reason;
    int code;
  };
  const std::vector<Unfixable> cases = {
      {"EURO.TSK", "1 A⊢A €\n", "it holds characters that code page 437 lacks (see the errors)", 2},
      {"BROKEN.TSK", "1 A⊢A\n2 caf\xE9\n",
       "line 2 is not UTF-8, so it is not known what the file means there", 1},
  };
  for (const Unfixable& c : cases) {
    PutRaw(c.name, c.bytes);
    o = Run("check --fix " + c.name);
    EXPECT_EQ(o.code, c.code) << c.name;
    EXPECT_NE(o.err.find(c.name + ": not written: " + c.reason + "\n"), std::string::npos) << o.err;
    EXPECT_EQ(Bytes(c.name), c.bytes) << c.name;
  }
  EXPECT_EQ(Run("check --fox CP.TSK").code, 2);
}

}  // namespace

#endif
