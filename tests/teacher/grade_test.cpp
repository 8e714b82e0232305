// The teacher's grading of a class, on results files that real sessions of the program made.
#ifdef TURNSTILE_TEACHER_BIN

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/session.hpp"
#include "teacher/fixture.hpp"

namespace {

namespace fs = std::filesystem;
using harness::Cp;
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

// The results file and the proof archive a session of the program leaves after the keys.
struct Handed {
  std::string results, proofs;
};
Handed HandedIn(const std::string& tasks, const std::string& file, const std::string& keys) {
  Session s({harness::File{"tasks.TSK", tasks}});
  s.Run(keys + "Qy");
  EXPECT_TRUE(s.Ended()) << s.Dump();
  return {s.RawFile(file + ".RES"), s.HasFile(file + ".PRS") ? s.RawFile(file + ".PRS") : ""};
}

class GradeTest : public TeacherTest {
 protected:
  // A class: Ann solves tasks 1 and 2, Bert task 3 after two errors, and Bert's files are handed
  // in a second time as Bert2's; Carl solves task 1 after one error and then sets his error
  // count to 0 by hand, Dora's file is empty, Emil worked on another class's task file; Fred
  // solves task 1 and records task 2 as solved by hand, with a checksum computed anew; Gus
  // solves task 1 with a program from before proofs were kept; Hana and Ivan prove task 2 alike
  // with one sequent more than needed, and Ivan task 1 as well.
  void SetUp() override {
    TeacherTest::SetUp();
    Hand("ann",
         HandedIn(kClassTasks, "ann",
                  NewFile("ann", "Ann") + Down(2) + "A" + kNext + Down(1) + "R<Enter>A<Right>A"));
    const Handed bert =
        HandedIn(kClassTasks, "bert", NewFile("bert", "Bert") + kTwoErrors + kNext + Down(4) + "A");
    Hand("bert", bert);
    Hand("bert2", bert);
    Handed carl = HandedIn(kClassTasks, "carl",
                           NewFile("carl", "Carl") + "0A>B<Enter>R x" + kNext + Down(2) + "A");
    ASSERT_NE(carl.results.find("%MIINUS=1\n"), std::string::npos) << carl.results;
    carlAsSaved_ = carl.results;
    carl.results.replace(carl.results.find("%MIINUS=1\n"), 10, "%MIINUS=0\n");
    Hand("carl", carl);
    PutRaw("dora.RES", "");
    Hand("emil", HandedIn(kOtherTasks, "emil", NewFile("emil", "Emil") + Down(3) + "A"));
    Handed fred = HandedIn(kClassTasks, "fred", NewFile("fred", "Fred") + Down(2) + "A");
    fred.results = harness::Signed({"Logic, week C", "1 A├A #1/1", "2 A,B├A&B #3/3", "3 B├B /1",
                                    "%MIINUS=0", "%STUDENT=Fred"});
    Hand("fred", fred);
    PutRaw("gus.RES", HandedIn(kClassTasks, "gus", NewFile("gus", "Gus") + Down(2) + "A").results);
    const std::string weakened = "R<Enter><Right>A<Left>" + harness::Rule(10) + "An";
    Hand("hana", HandedIn(kClassTasks, "hana", NewFile("hana", "Hana") + Down(3) + weakened));
    Hand("ivan", HandedIn(kClassTasks, "ivan",
                          NewFile("ivan", "Ivan") + Down(2) + "A" + kNext + Down(1) + weakened));
  }
  void Hand(const std::string& name, const Handed& h) {
    PutRaw(name + ".RES", h.results);
    if (!h.proofs.empty()) PutRaw(name + ".PRS", h.proofs);
  }
  std::string carlAsSaved_;
};

// What the table and the summary end with.
const std::string kNotes =
    "No proof behind, not scored:\n"
    "  fred.RES  task 2: the archive holds no proof of it\n"
    "\n"
    "Proofs not kept (no .PRS file beside it), graded by the results file alone:\n"
    "  gus.RES\n"
    "\n"
    "Alike, worth a look:\n"
    "  bert.RES  bert2.RES  the same file, the same proof archive\n"
    "  hana.RES  ivan.RES   the same proof of task 2\n"
    "\n"
    "Not graded:\n"
    "  carl.RES  changed outside Turnstile\n"
    "  dora.RES  empty\n";

const std::string kTable =
    "Task set 1 of 2: 7 students, 3 tasks\n"
    "  task 1  A├A      reference length 1\n"
    "  task 2  A,B├A&B  reference length 3\n"
    "  task 3  B├B      reference length 1\n"
    "\n"
    "FILE       STUDENT  SOLVED  ERRORS  SCORE    PERCENT  PROOFS\n"
    "ann.RES    Ann      2 of 3       0  (4-0)/5      80%  checked\n"
    "bert.RES   Bert     1 of 3       2  (1-2)/5     -20%  checked\n"
    "bert2.RES  Bert     1 of 3       2  (1-2)/5     -20%  checked\n"
    "fred.RES   Fred     1 of 3       0  (1-0)/5      20%  1 missing\n"
    "gus.RES    Gus      1 of 3       0  (1-0)/5      20%  not kept\n"
    "hana.RES   Hana     1 of 3       0  (2-0)/5      40%  checked\n"
    "ivan.RES   Ivan     2 of 3       0  (3-0)/5      60%  checked\n"
    "\n"
    "FILE       1   2  3\n"
    "ann.RES    1   3  -\n"
    "bert.RES   -   -  1\n"
    "bert2.RES  -   -  1\n"
    "fred.RES   1  3!  -\n"
    "gus.RES    1   -  -\n"
    "hana.RES   -   4  -\n"
    "ivan.RES   1   4  -\n"
    "A length with ! has no proof behind it and is not scored.\n"
    "\n"
    "Task set 2 of 2: 1 student, 2 tasks\n"
    "  task 1  A├A  reference length 1\n"
    "  task 2  C├C  reference length 2\n"
    "\n"
    "FILE      STUDENT  SOLVED  ERRORS  SCORE    PERCENT  PROOFS\n"
    "emil.RES  Emil     1 of 2       0  (3-0)/3     100%  checked\n"
    "\n"
    "FILE      1  2\n"
    "emil.RES  -  1\n"
    "\n" +
    kNotes;

const std::string kStandardError =
    "turnstile-teacher: carl.RES: changed outside Turnstile: not graded\n"
    "turnstile-teacher: dora.RES: empty: not graded\n"
    "turnstile-teacher: fred.RES: no proof behind task 2: not scored\n"
    "turnstile-teacher: gus.RES: proofs not kept: graded by the results file alone\n";

TEST_F(GradeTest, AFolderOfAClassAsATable) {
  // Fred's task 2 is refused for want of a proof, Bert's copy is flagged, Gus's file from
  // before proofs were kept is marked, and the table fits 80 columns.
  const Outcome o = Run("grade .");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out, kTable);
  EXPECT_EQ(o.err, kStandardError);
}

TEST_F(GradeTest, AFolderOfAClassAsCsv) {
  const Outcome o = Run("grade --csv .");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(
      o.out,
      "file,status,student,task_set,tasks,solved,errors,score_total,reference_sum,percent,score_"
      "line,lengths,proofs,alike,task_1,task_2,task_3\r\n"
      "ann.RES,graded,Ann,1,3,2,0,4,5,80,Score: (4-0)/5=80%,1:1/1 2:3/3,proofs checked,,1,3,\r\n"
      "bert.RES,graded,Bert,1,3,1,2,1,5,-20,Score: (1-2)/5=-20%,3:1/1,proofs checked,\"bert2.RES: "
      "the same file, the same proof archive\",,,1\r\n"
      "bert2.RES,graded,Bert,1,3,1,2,1,5,-20,Score: (1-2)/5=-20%,3:1/1,proofs checked,\"bert.RES: "
      "the same file, the same proof archive\",,,1\r\n"
      "carl.RES,changed outside Turnstile,,,,,,,,,,,,,,,\r\n"
      "dora.RES,empty,,,,,,,,,,,,,,,\r\n"
      "emil.RES,graded,Emil,2,2,1,0,3,3,100,Score: (3-0)/3=100%,2:1/2,proofs checked,,,1,\r\n"
      "fred.RES,graded,Fred,1,3,1,0,1,5,20,Score: (1-0)/5=20%,1:1/1,no proof behind task 2,,1,,\r\n"
      "gus.RES,graded,Gus,1,3,1,0,1,5,20,Score: (1-0)/5=20%,1:1/1,proofs not kept,,1,,\r\n"
      "hana.RES,graded,Hana,1,3,1,0,2,5,40,Score: (2-0)/5=40%,2:4/3,proofs checked,ivan.RES: the "
      "same proof of task 2,,4,\r\n"
      "ivan.RES,graded,Ivan,1,3,2,0,3,5,60,Score: (3-0)/5=60%,1:1/1 2:4/3,proofs checked,hana.RES: "
      "the same proof of task 2,1,4,\r\n");
}

TEST_F(GradeTest, TheSummaryAndItsBarChart) {
  const Outcome o = Run("grade --summary --svg class.svg .");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, kStandardError);
  EXPECT_EQ(o.out,
            "Task set 1 of 2: 7 students, 3 tasks\n"
            "\n"
            "TASK  GOAL     SOLVED  MEDIAN  REFERENCE\n"
            "   1  A├A      4 of 7       1          1\n"
            "   2  A,B├A&B  3 of 7       4          3\n"
            "   3  B├B      2 of 7       1          1\n"
            "\n"
            "STUDENT  FILE       SOLVED  ERRORS  SCORE    PERCENT\n"
            "Ann      ann.RES    2 of 3       0  (4-0)/5      80%\n"
            "Bert     bert.RES   1 of 3       2  (1-2)/5     -20%\n"
            "Bert     bert2.RES  1 of 3       2  (1-2)/5     -20%\n"
            "Fred     fred.RES   1 of 3       0  (1-0)/5      20%\n"
            "Gus      gus.RES    1 of 3       0  (1-0)/5      20%\n"
            "Hana     hana.RES   1 of 3       0  (2-0)/5      40%\n"
            "Ivan     ivan.RES   2 of 3       0  (3-0)/5      60%\n"
            "\n"
            "Task set 2 of 2: 1 student, 2 tasks\n"
            "\n"
            "TASK  GOAL  SOLVED  MEDIAN  REFERENCE\n"
            "   1  A├A   0 of 1       -          1\n"
            "   2  C├C   1 of 1       1          2\n"
            "\n"
            "STUDENT  FILE      SOLVED  ERRORS  SCORE    PERCENT\n"
            "Emil     emil.RES  1 of 2       0  (3-0)/3     100%\n"
            "\n" +
                kNotes);
  // The chart is well-formed XML, an SVG image with a bar per task and per student.
  const std::string svg = Bytes("class.svg");
  EXPECT_EQ(std::system(("python3 -c 'import sys, xml.dom.minidom as m; d = m.parse(sys.argv[1]); "
                         "sys.exit(d.documentElement.tagName != \"svg\")' '" +
                         (folder_ / "class.svg").string() + "'")
                            .c_str()),
            0)
      << svg;
  EXPECT_NE(svg.find(">task 2  A,B├A&amp;B</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">80%</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">Bert (bert2.RES)</text>"), std::string::npos) << svg;
}

TEST_F(GradeTest, OnlyTheFileChangedByHandIsRefused) {
  PutRaw("carl.RES", carlAsSaved_);
  const Outcome o = Run("grade --csv carl.RES ann.RES");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_NE(o.out.find("\r\ncarl.RES,graded,Carl,1,3,1,1,1,5,0,Score: (1-1)/5=0%,1:1/1,proofs "
                       "checked,,1,,\r\n"),
            std::string::npos)
      << o.out;
}

TEST_F(GradeTest, EachRecordedTaskNeedsItsProof) {
  // Ann's results file with archives that lack a proof, are damaged, are another student's, or
  // hold proofs that fail the check: each task has its reason, the others are still scored.
  const std::string taskOne = Cp("%TASK=1\r\nA├A\r\nAx\r\n0\r\n");
  auto taskTwo = [](const std::string& second, const std::string& count = "2") {
    return Cp("%TASK=2\r\nA,B├A&B\r\n├&\r\n" + count + "\r\nA,B├A\r\nAx\r\n0\r\n" + second);
  };
  ASSERT_EQ(Bytes("ann.PRS"), taskOne + taskTwo("A,B├B\r\nAx\r\n0\r\n"));
  struct Case {
    std::string name, archive, noProof;
  };
  const std::vector<Case> cases = {
      {"a proof missing", taskOne, "task 2: the archive holds no proof of it"},
      {"a damaged proof", taskOne + taskTwo("A,B├B\r\nAx\r\n0\r\n", "7"),
       "task 2: its proof in the archive is damaged: line 8: the premise count is not a number "
       "from 0 to 3"},
      {"another student's proof", taskOne + Bytes("emil.PRS"),
       "task 2: its proof in the archive is of another goal, C├C"},
      {"an open sequent", taskOne + taskTwo("A,B├B\r\n**\r\n0\r\n"),
       "task 2: its proof in the archive is not finished: sequent 3 is open"},
      {"a step no rule takes", taskOne + taskTwo("B,A├B\r\nAx\r\n0\r\n"),
       "task 2: in its proof in the archive, the step from sequent 1 is not one of the program's "
       "rules"},
      {"a longer proof", taskOne + Bytes("hana.PRS"),
       "task 2: its proof in the archive has 4 sequents, not the 3 recorded"},
  };
  for (const Case& c : cases) {
    PutRaw("ann.PRS", c.archive);
    const Outcome o = Run("grade ann.RES");
    EXPECT_EQ(o.code, 1) << c.name;
    EXPECT_NE(o.out.find("\nann.RES  Ann      1 of 3       0  (1-0)/5      20%  1 missing\n"),
              std::string::npos)
        << c.name << "\n"
        << o.out;
    EXPECT_NE(o.out.find("No proof behind, not scored:\n  ann.RES  " + c.noProof + "\n"),
              std::string::npos)
        << c.name << "\n"
        << o.out;
    EXPECT_EQ(o.err, "turnstile-teacher: ann.RES: no proof behind task 2: not scored\n") << c.name;
  }

  // An archive that cannot be read leaves every recorded task without its proof.
  fs::remove(folder_ / "ann.PRS");
  fs::create_directory(folder_ / "ann.PRS");
  Outcome o = Run("grade --csv ann.RES");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.out.find(",Score: (0-0)/5=0%,,\"no proof behind tasks 1, 2\",,"), std::string::npos)
      << o.out;
  EXPECT_NE(Run("grade ann.RES")
                .out.find("  ann.RES  task 1: the proof archive cannot be read: is "
                          "a folder\n"),
            std::string::npos);

  // Archives that differ only in case, none of them under the program's own name: none is taken.
  fs::remove(folder_ / "ann.PRS");
  PutRaw("ann.Prs", Bytes("ivan.PRS"));
  PutRaw("ann.prs", Bytes("ivan.PRS"));
  EXPECT_NE(Run("grade ann.RES")
                .out.find("  ann.RES  task 1: the proof archive cannot be read: "
                          "several archives differ only in case: ann.Prs, "
                          "ann.prs\n"),
            std::string::npos);
  fs::remove(folder_ / "ann.Prs");
  fs::remove(folder_ / "ann.prs");

  // A proof shorter than the recorded length is what a program that ended between the archive
  // and the results file leaves: the task is scored by its recorded length.
  PutRaw("hana.PRS", taskTwo("A,B├B\r\nAx\r\n0\r\n"));
  o = Run("grade hana.RES");
  EXPECT_EQ(o.code, 0) << o.out << o.err;
  EXPECT_NE(o.out.find("hana.RES  Hana     1 of 3       0  (2-0)/5      40%  checked\n"),
            std::string::npos)
      << o.out;
}

TEST_F(GradeTest, TheArchivedProofsAsLatex) {
  // One proof of an archive, from the results file or the archive itself.
  Outcome o = Run("latex --task 2 hana.RES");
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("\\UnaryInfC{$A,B \\vdash A$}"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\\BinaryInfC{$A,B \\vdash A \\land B$}"), std::string::npos) << o.out;
  EXPECT_EQ(Run("latex --task 2 hana.PRS").out, o.out);
  struct Refused {
    std::string args, err;
    int code;
  };
  const std::vector<Refused> refused = {
      {"latex --task 3 hana.RES", "hana.PRS: the archive holds no proof of task 3", 1},
      {"latex --task 1 gus.RES", "gus.RES: no proof archive (.PRS) is beside it", 2},
      {"latex --task 0 hana.RES", "latex: --task takes a task number, not \"0\"", 2},
  };
  for (const Refused& r : refused) {
    o = Run(r.args);
    EXPECT_EQ(o.code, r.code) << r.args;
    EXPECT_EQ(o.err.rfind("turnstile-teacher: " + r.err + "\n", 0), 0u) << o.err;
  }

  // Every student's proofs, one document each or one per task, made for pdflatex; a name that
  // holds LaTeX's special characters is set as text (a name line never holds "$": the program
  // writes none, and refuses a file whose name line has one).
  PutRaw("zed.RES", harness::Signed({"Logic, week C", "1 A├A #1/1", "2 A,B├A&B /3", "3 B├B /1",
                                     "%MIINUS=0", "%STUDENT=\\input{x} 1 & 100% #_^~{}<>"}));
  PutRaw("zed.PRS", Bytes("ann.PRS"));
  o = Run("grade --proofs out .");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("turnstile-teacher: 9 LaTeX documents written to out\n"), std::string::npos)
      << o.err;
  const std::string fred = Bytes("out/fred.tex");
  EXPECT_NE(fred.find("\\subsection*{Task 2: $A,B \\vdash A \\land B$}\nRecorded length 3, "
                      "reference length 3.\n\\emph{No proof behind it: the archive holds no proof "
                      "of it.}\n"),
            std::string::npos)
      << fred;
  const std::string zed = Bytes("out/zed.tex");
  EXPECT_NE(zed.find("\\section*{\\textbackslash{}input\\{x\\} 1 \\& 100\\% "
                     "\\#\\_\\textasciicircum{}\\textasciitilde{}\\{\\}\\textless{}\\textgreater{} "
                     "(zed.RES)}"),
            std::string::npos)
      << zed;
  o = Run("grade --proofs bytask --by-task .");
  EXPECT_NE(o.err.find("3 LaTeX documents written to bytask\n"), std::string::npos) << o.err;
  const std::string taskTwo = Bytes("bytask/task2.tex");
  EXPECT_NE(taskTwo.find("\\subsection*{Hana (hana.RES): $A,B \\vdash A \\land B$}"),
            std::string::npos)
      << taskTwo;
  if (std::system("command -v pdflatex >/dev/null 2>&1") != 0) {
    if (std::getenv("CI") != nullptr)
      FAIL() << "pdflatex is missing (scripts/install-deps --tests)";
    GTEST_SKIP() << "pdflatex is not installed";
  }
  for (const std::string document : {"out/zed", "out/fred", "bytask/task2"}) {
    const std::string folder = (folder_ / document).parent_path().string();
    const std::string name = (folder_ / document).filename().string();
    EXPECT_EQ(
        std::system(("cd '" + folder +
                     "' && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape '" +
                     name + ".tex' </dev/null >/dev/null 2>&1")
                        .c_str()),
        0)
        << document << "\n"
        << Bytes(document + ".log");
  }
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
  // The archive beside the results file, in any case.
  fs::create_directories(folder_ / "class");
  fs::rename(folder_ / "ann.RES", folder_ / "class" / "ann.res");
  fs::rename(folder_ / "ann.PRS", folder_ / "class" / "Ann.Prs");
  const Outcome o = Run("grade --csv class/");
  EXPECT_EQ(o.code, 0);
  EXPECT_NE(o.out.find("\nclass/ann.res,graded,Ann,1,3,2,0,4,5,80,Score: (4-0)/5=80%,1:1/1 "
                       "2:3/3,proofs checked,"),
            std::string::npos)
      << o.out;
}

TEST_F(GradeTest, CommandLinesThatAreNotUnderstood) {
  for (const char* args :
       {"grade", "grade --csv", "grade --table ann.RES", "grade --csv --summary ann.RES",
        "grade --by-task ann.RES", "grade ann.RES --svg", "grade --proofs"}) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.code, 2) << args;
    EXPECT_EQ(o.out, "") << args;
    EXPECT_NE(o.err.find("usage: "), std::string::npos) << o.err;
  }
  const Outcome help = Run("grade --help");
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("turnstile-teacher grade [--csv | --summary] [--svg FILE]", 0), 0u);
}

}  // namespace

#endif
