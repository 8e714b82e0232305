// The teacher's tool, run as its own program on task files in a temporary folder.
#ifdef TURNSTILE_TEACHER_BIN

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/session.hpp"
#include "teacher/fixture.hpp"

namespace {

namespace fs = std::filesystem;
using teacher_test::Outcome;
using teacher_test::TeacherTest;

const char* kWellFormed =
    "Exercises in propositional and predicate logic\n"
    "% teacher's remark\n"
    "$KS=12345\n"
    "\n"
    "1 A├A /1\n"
    "2 A & B ├ B & A #7/5\n"
    "3 A»B,A├B/2\n"
    "4 P[x]├ÉxP[x]\n"
    "5 P├P\n"  // the arity of P is per task
    "6 x=y├y=x /4\n"
    "7 A,B├A&B#3\n";

TEST_F(TeacherTest, ReportsEveryWellFormedTaskAsOk) {
  Put("SETA.TSK", kWellFormed);
  Outcome o = Run("check SETA.TSK");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out,
            "encoding: code page 437\n"
            "1\tA├A\tok level 0 valid\n"
            "2\tA&B├B&A\tok level 0 valid\n"
            "3\tA»B,A├B\tok level 0 valid\n"
            "4\tP[x]├ÉxP[x]\tok level 1 valid\n"
            "5\tP├P\tok level 0 valid\n"
            "6\tx=y├y=x\tok level 2 valid\n"
            "7\tA,B├A&B\tok level 0 valid\n");
}

TEST_F(TeacherTest, AFirstOrderGoalIsValidOnlyWithAProofAndElseGetsACounterModel) {
  Put("PRED.TSK",
      "1 P[x]├ÅxP[x]\n"
      "2 ÅxP[x]├ÉxP[x]\n"
      "3 ├ÉxÉy¬(x=y)\n"
      // False only in infinite models: no counter-model, and no proof either.
      "4 ÅxÉyR[x,y],ÅxÅyÅz(R[x,y]&R[y,z]»R[x,z])├ÉxR[x,x]\n");
  Outcome o = Run("check PRED.TSK");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out,
            "encoding: code page 437\n"
            "1\tP[x]├ÅxP[x]\tok level 1 not valid: domain {1,2}; P={1}; x=1\n"
            "2\tÅxP[x]├ÉxP[x]\tok level 1 valid\n"
            "3\t├ÉxÉy¬(x=y)\tok level 2 not valid: domain {1}\n"
            "4\tÅxÉyR[x,y],ÅxÅyÅz(R[x,y]&R[y,z]»R[x,z])├ÉxR[x,x]\tok level 1 no counter-model "
            "with at most 3 elements, and no proof found\n");
  // Neither valid nor refuted is no fault of the file.
  Put("OPEN.TSK", "1 ÅxÉyR[x,y],ÅxÅyÅz(R[x,y]&R[y,z]»R[x,z])├ÉxR[x,x]\n");
  EXPECT_EQ(Run("check OPEN.TSK").code, 0);
}

TEST_F(TeacherTest, ReportsRefusalsAndInvalidGoals) {
  const char* tasks =
      "1 A├B\n"
      "2 P(x)├Q\n"
      "3 A├\n"
      "4 A├B├C\n"
      "5 P&Q\n"
      "6 P&\n"
      "7 ÅxP[x]&Q[x]├R\n";
  Put("SETB.TSK", tasks);
  // With a message file in the folder the texts of its messages follow the numbers.
  Put("PREDMSG.ENG", harness::TestMessageFile());
  const std::string expected =
      "encoding: code page 437\n"
      "1\tA├B\tok level 0 not valid: A=1 B=0\n"
      "2\tP(x)├Q\trefused message 102 column 2: [M102]\n"
      "3\tA├\trefused message 19 column 3: [M19]\n"
      "4\tA├B├C\trefused message 17 column 4: [M17]├\n"
      "5\tP&Q\tformula ok level 0\n"
      "6\tP&\tformula refused message 14 column 2: [M14]\n"
      "7\tÅxP[x]&Q[x]├R\trefused message 103 column 7: [M103]\n";
  Outcome o = Run("check SETB.TSK");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out, expected);

  // Without one, the installed message file's texts, as the student program finds them.
  fs::remove(folder_ / "PREDMSG.ENG");
  o = Run("check SETB.TSK");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.out.find("refused message 102 column 2: " + teacher_test::ShippedMessage(102) + "\n"),
            std::string::npos)
      << o.out;

  Put("SETC.TSK", "1 A├A\n2 ├A»B»A\n");
  EXPECT_EQ(Run("check SETC.TSK").code, 1);
}

TEST_F(TeacherTest, TakesOverTheLinesAsTheStudentProgramDoes) {
  // A line is kept up to 79 characters: this goal loses its last character, and the task is
  // refused as the student program refuses it.
  std::string longGoal = "A";
  while (longGoal.size() < 75) longGoal += "&A";
  std::string tasks = "1 " + longGoal + "├AB\n";  // 2 + 75 + 3 = 80 characters
  int stored = 1;
  // "%" lines are not taken over and do not count; other lines do.
  for (int i = 0; i < 150; ++i) {
    tasks += "% remark\n";
    if (stored < 197) {
      tasks += "heading\n";
      ++stored;
    }
  }
  while (stored < 197) {
    tasks += "\n";
    ++stored;
  }
  tasks += "200 A├A\n";  // the 198th line taken over
  tasks += "300 A├A\n";  // the 199th
  Put("LONG.TSK", tasks);
  Put("PREDMSG.ENG", harness::TestMessageFile());
  Outcome o = Run("check LONG.TSK");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out, "encoding: code page 437\n1\t" + longGoal +
                       "├A\trefused message 72: [M72] (the line has 80 characters)\n" +
                       "200\tA├A\tok level 0 valid\n" +
                       "300\tA├A\tbeyond line 198: not shown to students\n");
}

TEST_F(TeacherTest, ReportsGoalsCutAtTheEndOfATaskLine) {
  std::string antecedent;
  for (int i = 0; i < 37; ++i) antecedent += "S,";
  Put("CUT.TSK", "1 " + antecedent + "Q├Q&R /1\n" +  // 84 characters
                     "2 " + antecedent + "Q├Q\n" +   // exactly 79
                     // Longer lines whose goal and fields end before the cut.
                     "3 A├A /1 " + std::string(80, '-') + "\n" + "4 " + antecedent.substr(4) +
                     "Q├Q /1 ----\n");
  Put("PREDMSG.ENG", harness::TestMessageFile());
  Outcome o = Run("check CUT.TSK");
  EXPECT_EQ(o.code, 1);
  const std::string goal = antecedent + "Q├Q";
  // Line 4, cut to 79 characters, would lose what it says to a recorded length of four digits.
  EXPECT_EQ(o.out,
            "encoding: code page 437\nwarning: line 4: the line has no room for a recorded "
            "length: the program writes \"#\" and up to four digits before the \"/\"; "
            "shorten the line\n1\t" +
                goal + "\trefused message 72: [M72] (the line has 84 characters)\n" + "2\t" + goal +
                "\trefused message 72: [M72] (the goal runs to column 79, where longer "
                "lines are cut)\n" +
                "3\tA├A\tok level 0 valid\n" + "4\t" + goal.substr(4) + "\tok level 0 valid\n");
}

// Lines the program reads otherwise than the teacher meant: task numbers it never records (shown
// as written), a reference length it reads otherwise, a "$" that becomes a blank, and a line of
// 79 characters without room for a recorded length.
TEST_F(TeacherTest, WarnsOfLinesTheProgramReadsOtherwiseThanMeant) {
  std::string goal;
  for (int i = 0; i < 36; ++i) goal += "A&";
  goal += "A├A";
  const std::string full = "7 " + goal + "/3";  // 79 characters, no blank to spare
  Put("LINES.TSK", "0 A├A /1\n201 A├A /1\n99999 A├A /1\n3 A├A /123456\n4 P├P /1 $\nWeek $\n" +
                       full + "\n5 A├A /1\n");
  Outcome o = Run("check LINES.TSK");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out,
            "encoding: code page 437\n"
            "warning: line 1: task 0 is never recorded: the program records tasks 1 to 200\n"
            "warning: line 2: task 201 is never recorded: the program records tasks 1 to 200\n"
            "warning: line 3: task 99999 is never recorded: the program records tasks 1 to 200\n"
            "warning: line 4: the reference length /123456 is read as 12345\n"
            "warning: line 5: \"$\" becomes a blank in a results file (the checksum passes over a "
            "line that holds \"$\", so the student could change it unseen)\n"
            "warning: line 6: \"$\" becomes a blank in a results file (the checksum passes over a "
            "line that holds \"$\", so the student could change it unseen)\n"
            "warning: line 7: the line has no room for a recorded length: the program writes \"#\" "
            "and up to four digits before the \"/\"; shorten the line\n"
            "0\tA├A\tok level 0 valid\n"
            "201\tA├A\tok level 0 valid\n"
            "99999\tA├A\tok level 0 valid\n"
            "3\tA├A\tok level 0 valid\n"
            "4\tP├P\tok level 0 valid\n"
            "7\t" +
                goal +
                "\tok level 0 valid\n"
                "5\tA├A\tok level 0 valid\n");
}

TEST_F(TeacherTest, AFileWithoutTaskLinesIsReported) {
  struct Case {
    std::string contents, out;
  };
  const std::vector<Case> cases = {
      {"", "encoding: ASCII\nno task lines\n"},
      {"Tasks to come\n\n% a remark\n", "encoding: ASCII\nno task lines\n"},
      {"1 A├A /1\r2 A├A /1\r",
       "encoding: code page 437\nno task lines: the lines end in CR "
       "alone; they must end in LF or CR LF\n"},
  };
  for (const Case& c : cases) {
    Put("NONE.TSK", c.contents);
    Outcome o = Run("check NONE.TSK");
    EXPECT_EQ(o.code, 1) << c.contents;
    EXPECT_EQ(o.out, c.out) << c.contents;
  }
  for (const char* ends : {"1 A├A /1\r\n", "1 A├A /1\r"}) {
    Put("ENDS.TSK", ends);
    EXPECT_EQ(Run("check ENDS.TSK").code, 0) << ends;
  }
}

TEST_F(TeacherTest, ReadsTaskLinesWithTheProgramsReader) {
  // Without a blank the goal follows the task number's digits, as the program takes it.
  Put("TIGHT.TSK", "4D├D\n11a A├A\n12 A├A /3 #2\n");
  Outcome o = Run("check TIGHT.TSK");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out,
            "encoding: code page 437\n"
            "4\tD├D\tok level 0 valid\n"
            "11\tA├A\tok level 0 valid\n"
            "12\tA├A\tok level 0 valid\n");
}

TEST_F(TeacherTest, SaysHowTheFileWasReadAndConvertsUtf8) {
  auto putRaw = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  };
  putRaw("UNICODE.TSK", "Übungen\n1 A├A /1\n2 ∀xP[x]⊢∃xP[x]\n3 A→B,A⊢B\n");
  Outcome o = Run("check UNICODE.TSK");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out,
            "encoding: UTF-8, converted to code page 437\n"
            "1\tA├A\tok level 0 valid\n"
            "2\tÅxP[x]├ÉxP[x]\tok level 1 valid\n"
            "3\tA»B,A├B\tok level 0 valid\n");

  // The sample file is code page text, whatever its bytes look like.
  std::ifstream sample(std::string(TURNSTILE_DATA_DIR) + "/SAMPLE.TSK", std::ios::binary);
  std::ofstream(folder_ / "SAMPLE.TSK", std::ios::binary) << sample.rdbuf();
  o = Run("check SAMPLE.TSK");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out.substr(0, o.out.find('\n')), "encoding: code page 437");
  EXPECT_NE(o.out.find("9\tÅxP[x]├ÉxP[x]\tok level 1 valid\n"), std::string::npos) << o.out;

  putRaw("PLAIN.TSK", "1 A&B\n");
  EXPECT_EQ(Run("check PLAIN.TSK").out, "encoding: ASCII\n1\tA&B\tformula ok level 0\n");
  putRaw("BROKEN.TSK", "1 A├A\n2 caf\xE9\n");
  EXPECT_EQ(Run("check BROKEN.TSK").out.substr(0, 56),
            "encoding: code page 437 (not valid UTF-8 from line 2 on)");

  // Every character the code page lacks, with its place and what to write instead; the tasks
  // are still checked, and the program would refuse the file (exit status 2).
  putRaw("AND.TSK", "1 A├A\n\n3 A⇒B⊢A\n4 A∧B€\n");
  Put("PREDMSG.ENG", harness::TestMessageFile());
  o = Run("check AND.TSK");
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out,
            "encoding: UTF-8, converted to code page 437\n"
            "error: line 3 column 4: \"⇒\" (U+21D2) is not in code page 437: write -> or → for "
            "implies\n"
            "error: line 4 column 6: \"€\" (U+20AC) is not in code page 437, so the program cannot "
            "show it\n"
            "1\tA├A\tok level 0 valid\n"
            "3\tA?B├A\trefused message 11 column 2: [M11]\n"
            "4\tA&B?\tformula refused message 11 column 4: [M11]\n");
  EXPECT_EQ(o.err,
            "turnstile-teacher: AND.TSK: 2 characters that code page 437 lacks: the program "
            "refuses the file\n");
}

TEST_F(TeacherTest, WarnsOfNamesStudentsCannotTypeAndOfTextReadOtherwise) {
  struct Case {
    std::string name, bytes, warning;
  };
  const std::string tasks = "1 A&B├B&A /4\n";
  const std::string utf8 = "Übungen\n1 A&B /4\n";  // no symbol: read in the code page
  const std::vector<Case> cases = {
      {"WEEK1.TSK", tasks,
       "warning: the name \"WEEK1.TSK\" cannot be typed in the program's name prompt: it has no "
       "key for \"1\" (U+0031) (names take letters and . , : & = ( ) [ ] only)\n"},
      {"weekc", tasks,
       "warning: the name \"weekc\" cannot be chosen: the program adds \".TSK\" to a name typed "
       "without \".\"\n"},
      {"WÖCHE.TSK", tasks,
       "warning: the name \"WÖCHE.TSK\" cannot be typed in the program's name prompt: it has no "
       "key for \"Ö\" (U+00D6) (names take letters and . , : & = ( ) [ ] only)\n"},
      {"LOGIC.TSK", utf8,
       "warning: the file is in UTF-8 without a symbol of the notation, so the program reads it "
       "in code page 437: line 1 \"Übungen\" shows as \"├£bungen\" (a byte order mark makes it "
       "read as UTF-8)\n"},
      {"BROKEN.TSK", "1 A├A\n2 caf\xE9\n",
       "warning: the file holds symbols in UTF-8, but line 2 is not UTF-8, so the program reads "
       "all of it in code page 437 and shows its symbols as other characters\n"},
  };
  for (const Case& c : cases) {
    PutRaw(c.name, c.bytes);
    const Outcome o = Run("check '" + c.name + "'");
    EXPECT_EQ(o.code, 1) << c.name;
    // After the encoding line, before the tasks.
    const size_t first = o.out.find('\n') + 1;
    EXPECT_EQ(o.out.substr(first, c.warning.size()), c.warning) << o.out;
  }
  // The same tasks under a name that can be typed, in the code page: nothing to warn of.
  PutRaw("WEEKC.TSK", tasks);
  PutRaw("logic.tsk", harness::Cp(utf8));
  for (const char* name : {"WEEKC.TSK", "logic.tsk"}) {
    const Outcome o = Run(std::string("check ") + name);
    EXPECT_EQ(o.code, 0) << name;
    EXPECT_EQ(o.out.find("warning"), std::string::npos) << o.out;
  }
}

TEST_F(TeacherTest, UsageAndUnreadableFiles) {
  Outcome help = Run("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("turnstile-teacher check [--fix] FILE"), std::string::npos);
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  EXPECT_EQ(Run("").code, 2);
  EXPECT_EQ(Run("check").code, 2);
  EXPECT_EQ(Run("verify X.TSK").code, 2);
  EXPECT_EQ(Run("check MISSING.TSK").code, 2);
  EXPECT_EQ(Run("check .").code, 2);
}

}  // namespace

#endif
