// Unfinished trees kept beside the results file, as the student meets them: quitting says the
// tree is kept, the same task chosen again offers to go on with it, and a kept tree that is
// damaged, of another goal or in a file that is none of the program's is refused and never hung.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "harness/session.hpp"
#include "tree/node.hpp"

namespace {

namespace fs = std::filesystem;
using harness::Cp;
using harness::kNewFile;
using harness::kReadBack;
using harness::M;
using harness::Rule;
using harness::Session;
using harness::Signed;
using harness::Task;

constexpr int kAndRight = 1;

const std::string kTasks = "1 A,B,C├(A&B)&C /5\n2 A├A /1\n3 A,B├A&B /3\n";

// ├& at the goal and at its first premise, and the first leaf closed: A,B,C├B and A,B,C├C open.
const std::string kSteps = Task(1) + Rule(kAndRight) + Rule(kAndRight) + "A";
// The tree after them, as the kept-tree file holds it.
const std::string kKeptSteps =
    "%TASK=1\r\nA,B,C├(A&B)&C\r\n├&\r\n2\r\nA,B,C├A&B\r\n├&\r\n2\r\nA,B,C├A\r\nAx\r\n0\r\n"
    "A,B,C├B\r\n**\r\n0\r\nA,B,C├C\r\n**\r\n0\r\n";
// The results file as a new one is made from the task file, before any task is solved.
const std::string kFreshResults =
    Signed({"1 A,B,C├(A&B)&C /5", "2 A├A /1", "3 A,B├A&B /3", "%MIINUS=0", "%STUDENT=Ann"});

Session WithTasks() {
  return Session({harness::File{"tasks.TSK", kTasks}});
}

// The text of the current sequent as the screen marks it (green), row 24's task number aside.
std::string CurrentOnScreen(const Session& s) {
  std::string marked;
  for (int y = 11; y <= 25; ++y)
    for (int x = 1; y != 24 && x <= 80; ++x)
      if (s.CellAt(x, y).bg == 2) marked += s.Cells(x, x, y);
  return marked;
}

TEST(KeptTrees, QuittingKeepsTheTreeAndTheSameTaskGoesOnWithItNextTime) {
  Session s = WithTasks();
  // The steps, and Tab onto the first open sequent: the tree as the student leaves it.
  s.Run(kNewFile + kSteps + "<Tab>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  std::string tree;
  for (int y = 11; y <= 25; ++y) tree += s.FullRow(y) + s.Backgrounds(y) + "\n";
  EXPECT_EQ(s.FileText("ann.KEP"), kKeptSteps) << "kept at once";

  // The next day: the task asks, and yes brings the tree back as it was, with its step count,
  // the cursor on the first open sequent.
  s.Run(kReadBack + Task(1));
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(10), M(msg::kContinueKeptTree));
  s.Run(kReadBack + Task(1) + "y");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  std::string resumed;
  for (int y = 11; y <= 25; ++y) resumed += s.FullRow(y) + s.Backgrounds(y) + "\n";
  EXPECT_EQ(resumed, tree);
  EXPECT_EQ(s.State().proof.StepCount, 5);
  EXPECT_EQ(s.Cells(1, 6, 24), " 15/5═");
  EXPECT_EQ(CurrentOnScreen(s), "A,B,C├B");
  EXPECT_EQ(s.Row(10), " " + M(msg::kCommandPrompt));
  EXPECT_FALSE(s.State().work.UnprovableFlag);

  // Quitting says the tree is kept, and keeps it; the results file is as it always was.
  s.Run(kReadBack + Task(1) + "yQ");
  EXPECT_EQ(s.Row(10), M(msg::kQuitKeepingTree));
  s.Run(kReadBack + Task(1) + "yQy");
  ASSERT_TRUE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.FileText("ann.KEP"), kKeptSteps);
  EXPECT_FALSE(s.HasFile("ann.KEP.new"));
  EXPECT_EQ(s.RawFile("ann.RES"), kFreshResults);

  // Finished, the task is recorded and its kept tree is gone with the file.
  s.Run(kReadBack + Task(1) + "y" + "A<Tab>A");
  ASSERT_TRUE(s.State().proof.Root->proved) << s.Dump();
  EXPECT_EQ(s.FileText("ann.RES").find("1 A,B,C├(A&B)&C #5/5\n"), 0u);
  EXPECT_FALSE(s.HasFile("ann.KEP"));
}

TEST(KeptTrees, NoStartsAfreshAndDropsTheKeptTree) {
  Session s = WithTasks();
  s.Run(kNewFile + kSteps);
  ASSERT_TRUE(s.HasFile("ann.KEP"));
  s.Run(kReadBack + Task(1) + "xn");  // other keys ask again
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.State().proof.StepCount, 1);
  EXPECT_EQ(s.Row(23), "");
  EXPECT_EQ(s.Row(10), " " + M(msg::kCommandPrompt));
  EXPECT_FALSE(s.HasFile("ann.KEP"));
  // A tree without steps is not kept, and the quit question says nothing of it.
  s.Run(kReadBack + Task(1) + "Q");
  EXPECT_EQ(s.Row(10), M(msg::kQuitQuestion));
  EXPECT_FALSE(s.HasFile("ann.KEP"));
}

TEST(KeptTrees, EachUnfinishedTaskKeepsItsOwnTreeAndOwnGoalsKeepNone) {
  Session s = WithTasks();
  // Task 1 as above, then task 3 with one step, then a goal of the student's own.
  s.Run(kNewFile + kSteps + "Ny" + "<Down><Down>" + "<Enter>" + Rule(kAndRight) + "Ny" +
        "0A>A<Enter>" + Rule(10) + "Q");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.State().work.TaskNumber, 0);
  EXPECT_EQ(s.Row(10), M(msg::kQuitQuestion));
  const std::string kept = s.FileText("ann.KEP");
  EXPECT_EQ(kept, kKeptSteps +
                      "%TASK=3\r\nA,B├A&B\r\n├&\r\n2\r\nA,B├A\r\n**\r\n0\r\nA,B├B\r\n**\r\n0\r\n");
  // Finishing task 3 drops its tree; task 1 keeps its own.
  s.Run(kReadBack + Task(3) + "yA<Tab>A");
  ASSERT_TRUE(s.State().proof.Root->proved) << s.Dump();
  EXPECT_EQ(s.FileText("ann.KEP"), kKeptSteps);
}

TEST(KeptTrees, UndoingBackToTheBareGoalDropsTheKeptTree) {
  Session s = WithTasks();
  s.Run(kNewFile + Task(3) + Rule(kAndRight) + "<BS>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_FALSE(s.HasFile("ann.KEP"));
  s.Run(kReadBack + Task(3) + Rule(kAndRight) + "<BS>Y");
  EXPECT_TRUE(s.HasFile("ann.KEP")) << "redone, the tree is kept again";
}

TEST(KeptTrees, AClosedWindowKeepsTheTree) {
  for (int sig : {SIGHUP, SIGTERM}) {
    Session s = WithTasks();
    s.RunUntilSignal(kNewFile + kSteps, sig);
    EXPECT_TRUE(s.Ended());
    EXPECT_EQ(s.FileText("ann.KEP"), kKeptSteps) << sig;
  }
}

TEST(KeptTrees, ADamagedKeptTreeIsRefusedAndNeverHung) {
  const std::string rest = "├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B├B\r\n**\r\n0\r\n";
  struct Case {
    std::string what, kept;
  };
  const Case cases[] = {
      {"cut short", "%TASK=3\r\nA,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B"},
      {"another goal", "%TASK=3\r\nB,A├A&B\r\n" + rest},
      {"a step that is none",
       "%TASK=3\r\nA,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B├C\r\n**\r\n0\r\n"},
      {"an axiom that is none",
       "%TASK=3\r\nA,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B├B\r\nA=\r\n0\r\n"},
      {"a premise count out of range", "%TASK=3\r\nA,B├A&B\r\n├&\r\n7\r\n"},
  };
  for (const Case& c : cases) {
    Session s = WithTasks();
    s.Run(kNewFile);
    s.PutRawFile("ann.KEP", Cp(kKeptSteps + c.kept));
    s.Run(kReadBack + Task(3));
    ASSERT_FALSE(s.Ended()) << c.what << "\n" << s.Dump();
    EXPECT_EQ(s.Row(10), M(msg::kKeptTreeRefused)) << c.what;
    s.Run(kReadBack + Task(3) + "x");
    EXPECT_EQ(s.State().proof.StepCount, 1) << c.what;
    EXPECT_EQ(s.State().proof.Root->premiseCount, 0) << c.what;
    EXPECT_EQ(s.Row(10), " " + M(msg::kCommandPrompt)) << c.what;
    EXPECT_EQ(s.RawFile("ann.KEP"), Cp(kKeptSteps + c.kept)) << c.what << ": left alone";
    // The task's new tree takes the damaged one's place; the other task's stays.
    s.Run(kReadBack + Task(3) + "x" + Rule(kAndRight));
    EXPECT_EQ(s.FileText("ann.KEP"), kKeptSteps +
                                         "%TASK=3\r\nA,B├A&B\r\n├&\r\n2\r\nA,B├A\r\n**\r\n0\r\n"
                                         "A,B├B\r\n**\r\n0\r\n")
        << c.what;
  }
}

TEST(KeptTrees, AFileThatIsNoneOfTheProgramsIsLeftAloneAndNoTreeIsKeptInIt) {
  struct Case {
    std::string what;
    void (*make)(Session& s);
  };
  const Case cases[] = {
      {"a folder", [](Session& s) { fs::create_directory(s.Folder() / "ann.KEP"); }},
      {"a FIFO",
       [](Session& s) { ASSERT_EQ(::mkfifo((s.Folder() / "ann.KEP").c_str(), 0644), 0); }},
      {"a link", [](Session& s) { fs::create_symlink("ann.RES", s.Folder() / "ann.KEP"); }},
      {"binary",
       [](Session& s) {
         s.PutRawFile("ann.KEP", std::string("\x7f"
                                             "ELF\x02\x01\x01\0\0\0",
                                             10));
       }},
      {"another text", [](Session& s) { s.PutRawFile("ann.KEP", "shopping list\n"); }},
  };
  for (const Case& c : cases) {
    Session s = WithTasks();
    s.Run(kNewFile);
    const fs::path path = s.Folder() / "ann.KEP";
    c.make(s);
    const fs::file_type type = fs::symlink_status(path).type();
    const std::string bytes = type == fs::file_type::regular ? s.RawFile("ann.KEP") : "";
    s.Run(kReadBack + Task(3));
    ASSERT_FALSE(s.Ended()) << c.what << "\n" << s.Dump();
    EXPECT_EQ(s.Row(10), M(msg::kKeptFileUnusable) + " ann.KEP") << c.what;
    // The task starts afresh; its steps are not kept, and the quit question says so.
    s.Run(kReadBack + Task(3) + "x" + Rule(kAndRight) + "Q");
    EXPECT_EQ(s.State().proof.StepCount, 3) << c.what;
    EXPECT_EQ(s.Row(10), M(msg::kQuitQuestion)) << c.what;
    EXPECT_EQ(fs::symlink_status(path).type(), type) << c.what;
    if (type == fs::file_type::regular) {
      EXPECT_EQ(s.RawFile("ann.KEP"), bytes) << c.what;
    }
    EXPECT_FALSE(s.HasFile("ann.KEP.new")) << c.what;
    EXPECT_EQ(s.RawFile("ann.RES"), kFreshResults) << c.what;
  }
}

}  // namespace
