// The teacher's grading of a class, on results files that real sessions of the program made.
#ifdef TURNSTILE_TEACHER_BIN

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/session.hpp"
#include "teacher/fixture.hpp"

namespace {

namespace fs = std::filesystem;
using harness::Session;
using teacher_test::Outcome;
using teacher_test::TeacherTest;

const std::string kClassTasks = "Logic, week C\n1 A├A /1\n2 A,B├A&B /3\n3 B├B /1\n";
const std::string kOtherTasks = "Logic, week D\n1 A├A /1\n2 C├C /2\n";

// Past the title and the help page: a new results file from "tasks.TSK" for a student.
std::string NewFile(const std::string& file, const std::string& student) {
  return "x<Esc>" + file + "<Enter>tasks<Enter>" + student + "<Enter>";
}
// Moving down the task list and choosing a line (line 0 is the student's own goal, line 1 the
// heading); N and y for a new task, where the list opens on the line chosen last.
std::string Down(int lines) {
  std::string keys;
  for (int i = 0; i < lines; ++i) keys += "<Down>";
  return keys + "<Enter>";
}
const std::string kNext = "Ny";
// Two rule steps tried on the unprovable goal A├B typed by the student: two errors.
const std::string kTwoErrors = "0A>B<Enter>R R x";

// The results file a session of the program leaves after the keys.
std::string ResultsOf(const std::string& tasks, const std::string& file, const std::string& keys) {
  Session s({harness::File{"tasks.TSK", tasks}});
  s.Run(keys + "Qy");
  EXPECT_TRUE(s.Ended()) << s.Dump();
  return s.RawFile(file + ".RES");
}

class GradeTest : public TeacherTest {
 protected:
  // A class: Ann solves tasks 1 and 2, Bert task 3 after two errors, Carl task 1 after one
  // error and then sets his error count to 0 by hand, Dora's file is empty, and Emil worked on
  // another class's task file.
  void SetUp() override {
    TeacherTest::SetUp();
    PutRaw("ann.RES", ResultsOf(kClassTasks, "ann",
                                NewFile("ann", "Ann") + Down(2) + "A" + kNext + Down(1) +
                                    "R<Enter>A<Right>A"));
    PutRaw("bert.RES", ResultsOf(kClassTasks, "bert",
                                 NewFile("bert", "Bert") + kTwoErrors + kNext + Down(4) + "A"));
    std::string carl = ResultsOf(
        kClassTasks, "carl", NewFile("carl", "Carl") + "0A>B<Enter>R x" + kNext + Down(2) + "A");
    ASSERT_NE(carl.find("%MIINUS=1\n"), std::string::npos) << carl;
    carlAsSaved_ = carl;
    carl.replace(carl.find("%MIINUS=1\n"), 10, "%MIINUS=0\n");
    PutRaw("carl.RES", carl);
    PutRaw("dora.RES", "");
    PutRaw("emil.RES", ResultsOf(kOtherTasks, "emil", NewFile("emil", "Emil") + Down(3) + "A"));
  }
  std::string carlAsSaved_;
};

const std::string kTable =
    "Task set 1 of 2: 2 students, 3 tasks\n"
    "  task 1  A├A      reference length 1\n"
    "  task 2  A,B├A&B  reference length 3\n"
    "  task 3  B├B      reference length 1\n"
    "\n"
    "FILE      STUDENT  SOLVED  ERRORS  SCORE    PERCENT  1  2  3\n"
    "ann.RES   Ann      2 of 3       0  (4-0)/5      80%  1  3  -\n"
    "bert.RES  Bert     1 of 3       2  (1-2)/5     -20%  -  -  1\n"
    "\n"
    "Task set 2 of 2: 1 student, 2 tasks\n"
    "  task 1  A├A  reference length 1\n"
    "  task 2  C├C  reference length 2\n"
    "\n"
    "FILE      STUDENT  SOLVED  ERRORS  SCORE    PERCENT  1  2\n"
    "emil.RES  Emil     1 of 2       0  (3-0)/3     100%  -  1\n"
    "\n"
    "Not graded:\n"
    "  carl.RES  changed outside Turnstile\n"
    "  dora.RES  empty\n";

TEST_F(GradeTest, AFolderOfAClassAsATable) {
  const Outcome o = Run("grade .");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out, kTable);
  EXPECT_EQ(o.err,
            "turnstile-teacher: carl.RES: changed outside Turnstile: not graded\n"
            "turnstile-teacher: dora.RES: empty: not graded\n");
}

TEST_F(GradeTest, AFolderOfAClassAsCsv) {
  const Outcome o = Run("grade --csv .");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out,
            "file,status,student,task_set,tasks,solved,errors,score_total,reference_sum,percent,"
            "score_line,lengths\r\n"
            "ann.RES,graded,Ann,1,3,2,0,4,5,80,Score: (4-0)/5=80%,1:1/1 2:3/3\r\n"
            "bert.RES,graded,Bert,1,3,1,2,1,5,-20,Score: (1-2)/5=-20%,3:1/1\r\n"
            "carl.RES,changed outside Turnstile,,,,,,,,,,\r\n"
            "dora.RES,empty,,,,,,,,,,\r\n"
            "emil.RES,graded,Emil,2,2,1,0,3,3,100,Score: (3-0)/3=100%,2:1/2\r\n");
}

TEST_F(GradeTest, OnlyTheFileChangedByHandIsRefused) {
  PutRaw("carl.RES", carlAsSaved_);
  const Outcome o = Run("grade --csv carl.RES ann.RES");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_NE(o.out.find("\r\ncarl.RES,graded,Carl,1,3,1,1,1,5,0,Score: (1-1)/5=0%,1:1/1\r\n"),
            std::string::npos)
      << o.out;
}

TEST_F(GradeTest, BadFilesAreReportedAndTheOthersStillGraded) {
  struct Case {
    std::string name, bytes, why;
  };
  std::string binary;
  for (int i = 0; i < 600; ++i) binary += static_cast<char>(i * 7);
  const std::vector<Case> cases = {
      {"binary.RES", binary, "changed outside Turnstile"},
      {"huge.RES", std::string((1 << 20) + 1, 'A'), "too large for a results file"},
      {"tasks.RES", kClassTasks, "not a results file: its error, name or checksum line is missing"},
  };
  for (const Case& c : cases) {
    PutRaw(c.name, c.bytes);
    const Outcome o = Run("grade ann.RES " + c.name);
    EXPECT_EQ(o.code, 1) << c.name;
    EXPECT_NE(o.out.find("\nann.RES "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Not graded:\n  " + c.name + "  " + c.why + "\n"), std::string::npos)
        << o.out;
    EXPECT_EQ(o.err, "turnstile-teacher: " + c.name + ": " + c.why + ": not graded\n");
  }
  Outcome o = Run("grade ann.RES missing.RES");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, "turnstile-teacher: missing.RES: cannot be read: No such file or directory\n");

  // Nothing that could be read at all.
  o = Run("grade missing.RES");
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, "Not graded:\n  missing.RES  cannot be read: No such file or directory\n");
  fs::create_directories(folder_ / "empty" / "folder.RES");
  PutRaw("empty/notes.txt", "not a results file\n");
  o = Run("grade empty");
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "turnstile-teacher: empty: the folder holds no results files (.RES)\n");
  EXPECT_EQ(Run("grade empty ann.RES").code, 1);
}

TEST_F(GradeTest, FilesOfASubfolderAreNamedWithIt) {
  fs::create_directories(folder_ / "class");
  fs::rename(folder_ / "ann.RES", folder_ / "class" / "ann.res");
  const Outcome o = Run("grade --csv class/");
  EXPECT_EQ(o.code, 0);
  EXPECT_NE(o.out.find("\nclass/ann.res,graded,Ann,"), std::string::npos) << o.out;
}

TEST_F(GradeTest, CommandLinesThatAreNotUnderstood) {
  for (const char* args : {"grade", "grade --csv", "grade --table ann.RES"}) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.code, 2) << args;
    EXPECT_EQ(o.out, "") << args;
    EXPECT_NE(o.err.find("usage: "), std::string::npos) << o.err;
  }
  const Outcome help = Run("grade --help");
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("turnstile-teacher grade [--csv] FILE.RES... | FOLDER\n", 0), 0u);
}

}  // namespace

#endif
