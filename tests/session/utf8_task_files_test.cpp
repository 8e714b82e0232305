// Task files a teacher wrote in UTF-8, as the student meets them at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/session.hpp"
#include "session/work.hpp"
#include "tasks/results_file.hpp"

namespace {

using harness::Cp;
using harness::kStart;
using harness::M;
using harness::Session;
using harness::Signed;

TEST(Utf8TaskFile, IsConvertedAndTheResultsFileWrittenInTheCodePage) {
  Session s;
  s.PutRawFile("WEEK.TSK", "Übungen für Anfänger\r\n1 A&B├B&A /4\r\n2 ∀xP[x]⊢∃xP[x] /3\r\n");
  s.Run(kStart + "ann<Enter>week<Enter>Ann<Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.RawFile("ann.RES"), Signed({"Übungen für Anfänger", "1 A&B├B&A /4",
                                          "2 ÅxP[x]├ÉxP[x] /3", "%MIINUS=0", "%STUDENT=Ann"}));
  EXPECT_EQ(s.Row(16), "Übungen für Anfänger");
  EXPECT_EQ(s.Row(18), "2 ÅxP[x]├ÉxP[x] /3");
  // The goal is the notation's own: the first task is taken apart by the rules.
  s.Run(kStart + "ann<Enter><Down><Down><Enter>");
  EXPECT_EQ(harness::Utf8(s.State().work.TaskList[2]), "1 A&B├B&A /4");
  EXPECT_NE(s.Row(25).find("A&B├B&A"), std::string::npos) << s.Dump();
  EXPECT_NE(s.Row(10).find(M(msg::kCommandPrompt)), std::string::npos);
}

TEST(Utf8TaskFile, TheLogicBooksSymbolsAndAsciiFormsAreTheNotationsOwn) {
  // The same tasks in the code page, in UTF-8 with ∧ ∨ → ⊢, and in ASCII: one results file.
  const std::vector<std::string> files = {
      Cp("Week C -> proofs\n1 A&B├BvA /3\n2 A»B,¬B├¬A /6\n"),
      "Week C -> proofs\n1 A∧B⊢B∨A /3\n2 A→B,¬B⊢¬A /6\n",
      "Week C -> proofs\n1 A&B|-BvA /3\n2 A->B,~B|-~A /6\n",
  };
  std::vector<std::string> results;
  for (const std::string& file : files) {
    Session s;
    s.PutRawFile("WEEK.TSK", file);
    s.Run(kStart + "ann<Enter>week<Enter>Ann<Enter>" + harness::Task(3));
    EXPECT_NE(s.Row(25).find("A»B,¬B├¬A"), std::string::npos) << s.Dump();
    results.push_back(s.RawFile("ann.RES"));
  }
  EXPECT_EQ(results[0], Signed({"Week C -> proofs", "1 A&B├BvA /3", "2 A»B,¬B├¬A /6", "%MIINUS=0",
                                "%STUDENT=Ann"}));
  EXPECT_EQ(results[1], results[0]);
  EXPECT_EQ(results[2], results[0]);
}

TEST(Utf8TaskFile, ACharacterTheCodePageLacksIsRefusedWithItsLine) {
  Session s({harness::File{"GOOD.TSK", "1 A├A /1\n"}});
  s.PutRawFile("WEEK.TSK", "Week 3\n1 A├A /1\n2 A⇒B├A /3\n");
  s.Run(kStart + "ann<Enter>week<Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(s.Row(12), M(msg::kCharacterNotInCodePage) + " 3");
  EXPECT_EQ(s.Cells(1, 5, 10), M(msg::kTaskFileName));  // asked again
  EXPECT_EQ(s.CursorY(), 11);
  EXPECT_EQ(s.RawFile("ann.RES"), "");
  std::filesystem::remove(s.Folder() / "ann.RES");
  s.Run(kStart + "ann<Enter>week<Enter>good<Enter>Ann<Enter>");
  EXPECT_EQ(s.RawFile("ann.RES"), Signed({"1 A├A /1", "%MIINUS=0", "%STUDENT=Ann"}));
}

TEST(Utf8TaskFile, AResultsFileIsNeverConverted) {
  // A results file in the code page whose bytes happen to be UTF-8 as well: "├ë" is É in UTF-8.
  Session s;
  const std::string file = Signed({"1 A├ëB /1", "%MIINUS=0", "%STUDENT=Ann"});
  s.PutRawFile("ann.RES", file);
  s.Run(kStart + "ann<Enter>");
  ASSERT_FALSE(s.Ended()) << s.Dump();
  EXPECT_EQ(harness::Utf8(s.State().work.TaskList[1]), "1 A├ëB /1");
  EXPECT_EQ(s.RawFile("ann.RES"), file);
}

}  // namespace
