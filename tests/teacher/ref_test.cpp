// The teacher's ref command, run as its own program on task files in a temporary folder: the
// prover's lengths and first rules, and the reference lengths written back into the file.
#ifdef TURNSTILE_TEACHER_BIN

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/session.hpp"
#include "teacher/fixture.hpp"

namespace {

namespace fs = std::filesystem;
using teacher_test::Outcome;

class RefTest : public teacher_test::TeacherTest {};

TEST_F(RefTest, PrintsTheLengthAndTheFirstRuleOfEveryGoal) {
  Put("SET.TSK",
      "Exercises\n"
      "% the teacher's remark\n"
      "1 A,B├A /1\n"
      "2 A,B├A&B #7/5\n"
      "3 C,C»A&B├A&B\n"
      "4 ├¬(A&¬A)\n"
      "5 A,¬A,B├C\n"  // closed by a contradiction, shown as the rule it begins with
      "6 A,¬A├¬C\n"   // the same with a negated succedent: ├¬ and the letter
      "7 C&D,A├C\n"   // the principal formula is moved first
      "8 ÅxP[x]├P[x]\n"
      "9 P&Q\n"
      "10 x=y,ÅzP[z,x]├ÅzP[z,y]\n"  // R= with its formula and terms
      "11 P[x]├ÅxP[x]\n");          // false in a model of two elements
  Outcome o = Run("ref SET.TSK");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out,
            "1\tA,B├A\tlength 1\thint Ax\n"
            "2\tA,B├A&B\tlength 3\thint ├&\n"
            "3\tC,C»A&B├A&B\tlength 3\thint »-\tformula C\n"
            "4\t├¬(A&¬A)\tlength 5\thint ├¬\tformula A\n"
            "5\tA,¬A,B├C\tlength 4\thint ¬-\n"
            "6\tA,¬A├¬C\tlength 3\thint ├¬\tformula A\n"
            "7\tC&D,A├C\tlength 3\thint S~\n"
            "8\tÅxP[x]├P[x]\tlength 2\thint Å├\tterm x\n"
            "9\tP&Q\tnot a sequent\n"
            "10\tx=y,ÅzP[z,x]├ÅzP[z,y]\tlength 3\thint R=\tformula ÅzP[z,x]\tterms a=x b=y\n"
            "11\tP[x]├ÅxP[x]\tnot valid\n");
}

TEST_F(RefTest, ExactGivesTheShortestLengthsAndWritesThem) {
  Put("EXACT.TSK",
      "1 ├Av¬A /8\n"
      "2 A»B,B»C,C»D,D»E,E»F,A├F\n"
      "3 B&A,A&A├A\n"  // the level-by-level search gives up: the completion answers
      "4 A├BvA\n");    // the second ├v: the disjunct it keeps is named
  // No time limit for the level-by-level search that gives up at its budget: the same answers
  // on a loaded machine.
  Outcome plain = Run("ref --time-limit 0 EXACT.TSK");
  EXPECT_EQ(plain.code, 0);
  EXPECT_EQ(plain.out,
            "1\t├Av¬A\tlength 11\thint ¬-\n"
            "2\tA»B,B»C,C»D,D»E,E»F,A├F\tlength 18\thint ¬-\n"
            "3\tB&A,A&A├A\tlength 2\thint &├\n"
            "4\tA├BvA\tlength 2\thint ├v\tdisjunct A\n");
  Outcome exact = Run("ref --exact EXACT.TSK");
  EXPECT_EQ(exact.code, 0);
  EXPECT_EQ(exact.out,
            "1\t├Av¬A\tlength 8\thint ¬-\n"
            "2\tA»B,B»C,C»D,D»E,E»F,A├F\tlength 11\thint »-\tformula E\n"
            "3\tB&A,A&A├A\tlength 2\thint &├\n"
            "4\tA├BvA\tlength 2\thint ├v\tdisjunct A\n");
  EXPECT_EQ(Run("ref --write --exact EXACT.TSK").code, 0);
  EXPECT_EQ(Bytes("EXACT.TSK"), harness::Cp("1 ├Av¬A /8\n"
                                            "2 A»B,B»C,C»D,D»E,E»F,A├F /11\n"
                                            "3 B&A,A&A├A /2\n"
                                            "4 A├BvA /2\n"));
}

// Every proof file --proofs writes passes latex, which checks each step as a link does, and
// has as many sequents (three lines each) as the length printed.
TEST_F(RefTest, ProofsAreWrittenAsProofFilesOfThePrintedLength) {
  Put("SET.TSK",
      "1 A,B├A&B\n"
      "2 ├Av¬A\n"
      "3 C&D,A├C\n"
      "4 B&A,A&A├A\n"
      "5 A»B,B»C,C»D,A├D\n"
      "6 ÅxP[x]├P[x]\n");
  for (const std::string options : {"--time-limit 0 ", "--exact "}) {
    std::error_code ec;
    fs::remove_all(folder_ / "model", ec);
    Outcome o = Run("ref " + options + "--proofs model SET.TSK");
    ASSERT_EQ(o.code, 0) << o.err;
    std::istringstream lines(o.out);
    std::string line;
    int files = 0;
    while (std::getline(lines, line)) {
      const size_t at = line.find("length ");
      if (at == std::string::npos) continue;
      const int task = std::stoi(line);
      const int length = std::stoi(line.substr(at + 7));
      const std::string name = "model/" + std::to_string(task) + ".PRF";
      const std::string bytes = Bytes(name);
      int lineEnds = 0;
      for (size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == '\r' && bytes[i + 1] == '\n') ++lineEnds;
      EXPECT_EQ(lineEnds, 3 * length) << options << name;
      EXPECT_EQ(Run("latex " + name).code, 0) << options << name;
      ++files;
    }
    EXPECT_EQ(files, 6) << options;
  }
  EXPECT_EQ(Run("ref --proofs SET.TSK").code, 2);  // no folder named
  EXPECT_EQ(Run("ref --fast SET.TSK").code, 2);
  EXPECT_EQ(Run("ref SET.TSK SET.TSK").code, 2);
}

TEST_F(RefTest, GoalsWithoutALengthAreNamedAndMakeTheStatusOne) {
  Put("BAD.TSK",
      "1 ├A\n"
      "2 A├\n"
      // Valid, but the level-by-level search runs out of open sequents before it finds a proof,
      // and the prover's own searches end without one too: every proof would pass a line, or
      // it is too long for the budget.
      "3 ((A&B&C&D&E&F)v(A»Z)v(B»Z)v(C»Z)v(D»Z)v(E»Z)v(F»Z))»Z├Z\n");
  Outcome o = Run("ref BAD.TSK");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out,
            "1\t├A\tnot valid\n"
            "2\tA├\tnot well formed: message 19 column 3: " +
                teacher_test::ShippedMessage(19) +
                "\n"
                "3\t((A&B&C&D&E&F)v(A»Z)v(B»Z)v(C»Z)v(D»Z)v(E»Z)v(F»Z))»Z├Z\tgave up\n");
  Put("EMPTY.TSK", "Only a heading\n");
  o = Run("ref EMPTY.TSK");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out, "no task lines\n");
}

TEST_F(RefTest, WriteSetsTheReferenceLengthsAndLeavesEveryOtherByteAsItWas) {
  // CR LF line ends, teacher's lines, a wrong "/" field, none at all, a "#" field, a goal that
  // gets no length, a goal of predicate logic, and a last line without a line end.
  const std::string before = harness::Cp(
      "Exercises \r\n"
      "% keep: 1 A├A /9\r\n"
      "$KS=12345\r\n"
      "1 A,B├A&B  /9\r\n"
      "2  A & B ├ B & A\r\n"
      "3 A,B├A&B#7\r\n"
      "4 ├A /2\r\n"
      "5 ÅxP[x]├P[x] /1\r\n"
      "6 A,B├A /1");
  const std::string after = harness::Cp(
      "Exercises \r\n"
      "% keep: 1 A├A /9\r\n"
      "$KS=12345\r\n"
      "1 A,B├A&B  /3\r\n"
      "2  A & B ├ B & A /4\r\n"
      "3 A,B├A&B#7 /3\r\n"
      "4 ├A /2\r\n"
      "5 ÅxP[x]├P[x] /2\r\n"
      "6 A,B├A /1");
  PutRaw("SET.TSK", before);
  ASSERT_EQ(::chmod((folder_ / "SET.TSK").c_str(), 0640), 0);
  Outcome o = Run("ref --write SET.TSK", true);
  EXPECT_EQ(o.code, 1);  // task 4 is not valid
  EXPECT_NE(o.out.find("2\tA&B├B&A\tlength 4\thint &├\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("SET.TSK: 4 reference lengths written"), std::string::npos) << o.out;
  EXPECT_EQ(Bytes("SET.TSK"), after);
  EXPECT_EQ(fs::status(folder_ / "SET.TSK").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(fs::exists(folder_ / "SET.TSK.new"));
  // The lengths read back as the program reads them: nothing more to write.
  const auto inode = fs::last_write_time(folder_ / "SET.TSK");
  o = Run("ref --write SET.TSK", true);
  EXPECT_EQ(o.out.find("written"), std::string::npos) << o.out;
  EXPECT_EQ(fs::last_write_time(folder_ / "SET.TSK"), inode);
  EXPECT_EQ(Bytes("SET.TSK"), after);
}

TEST_F(RefTest, WriteKeepsAUtf8FileInUtf8AndNeverGrowsALinePast79Characters) {
  // An axiom of 75 characters: its line of 77 has no room for " /1".
  std::string goal;
  for (int i = 0; i < 37; ++i) goal += "A,";
  goal.back() = ' ';
  goal.pop_back();
  goal += "├A";
  ASSERT_EQ(harness::Cp("9 " + goal).size(), 77u);
  const std::string before = "1 A&B├B&A\n9 " + goal + "\n";
  PutRaw("U.TSK", before);  // the UTF-8 bytes as an ordinary editor writes them
  Outcome o = Run("ref --write U.TSK", true);
  EXPECT_EQ(o.code, 1) << o.out;
  EXPECT_NE(o.out.find("U.TSK: line 2: /1 would make it longer than 79 characters"),
            std::string::npos)
      << o.out;
  EXPECT_EQ(Bytes("U.TSK"), "1 A&B├B&A /4\n9 " + goal + "\n");
}

// The README's teacher section shows ref on the sample file: every task answered, as it is.
TEST_F(RefTest, TheReadmesExampleIsWhatRefPrintsForTheSampleFile) {
  std::ifstream readme(fs::path(TURNSTILE_DATA_DIR).parent_path() / "README.md");
  ASSERT_TRUE(readme);
  const std::string command = "    $ turnstile-teacher ref --exact --proofs model SAMPLE.TSK";
  std::string line, shown;
  bool in = false;
  while (std::getline(readme, line)) {
    if (line == command) {
      in = true;
    } else if (in && line.rfind("    ", 0) == 0 && line.rfind("    turnstile-teacher:", 0) != 0) {
      shown += line.substr(4) + "\n";
    } else if (in) {
      break;
    }
  }
  ASSERT_NE(shown.find("\n15\t"), std::string::npos) << shown;
  std::ifstream sample(std::string(TURNSTILE_DATA_DIR) + "/SAMPLE.TSK", std::ios::binary);
  std::ofstream(folder_ / "SAMPLE.TSK", std::ios::binary) << sample.rdbuf();
  const Outcome o = Run("ref --exact SAMPLE.TSK");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out, shown);
  EXPECT_EQ(o.out.find("gave up"), std::string::npos);
}

TEST_F(RefTest, GoalsSearchedSideBySideComeOutInTheFilesOrderAsOneAtATime) {
  // Long searches first, so that the short ones after them are done before them; every kind of
  // verdict. No time limit: the same answers whatever the machine's speed and load.
  const std::string chain = "E,B»(B»A),C»(C»B),D»(D»C),E»(E»D)├A";
  std::string deep = "A,B├A";
  for (int i = 1; i < 22; ++i) deep += i % 2 ? "&B" : "&A";
  std::string file = "Exercises\n1 " + chain + "\n2 ((A&B&C)v(A»Z)v(B»Z)v(C»Z))»Z├Z\n";
  const char* goals[] = {"A,B├A", "A,B├A&B", "├A",      "C,C»A&B├A&B", "ÅxP[x]├P[x]",
                         "P&Q",   "A├",      "A&B├B&A", "├¬(A&¬A)",    "C&D,A├C"};
  for (int i = 0; i < 30; ++i)
    file += std::to_string(3 + i) + " " + goals[i % 10] + (i % 4 == 0 ? "" : " /9") + "\n";
  file += "33 " + deep + "\n34 " + chain + "\n";
  Put("ONE.TSK", file);
  Put("ALL.TSK", file);
  const Outcome alone = Run("ref --jobs 1 --time-limit 0 ONE.TSK");
  EXPECT_EQ(alone.code, 1);
  EXPECT_NE(alone.out.find("1\t" + chain + "\tlength 30\thint ¬-\n2\t"), std::string::npos)
      << alone.out;
  EXPECT_NE(alone.out.find("33\t" + deep + "\tlength 43"), std::string::npos) << alone.out;
  // No time limit is the default.
  for (const char* jobs : {"--time-limit 0 --jobs 4 ", ""}) {
    const Outcome together = Run(std::string("ref ") + jobs + "ALL.TSK");
    EXPECT_EQ(together.code, alone.code) << jobs;
    EXPECT_EQ(together.out, alone.out) << jobs;
  }
  // The shortest proofs too, of a file whose searches for them end: longer ones first.
  std::string exact = "1 A»B,B»C,C»D,D»E,E»F,A├F\n2 ├Av¬A\n";
  for (int i = 0; i < 20; ++i) exact += std::to_string(3 + i) + " " + goals[i % 10] + "\n";
  Put("EXACT.TSK", exact);
  const Outcome exactAlone = Run("ref --exact --jobs 1 EXACT.TSK");
  EXPECT_NE(exactAlone.out.find("1\tA»B,B»C,C»D,D»E,E»F,A├F\tlength 11\t"), std::string::npos)
      << exactAlone.out;
  const Outcome exactTogether = Run("ref --exact EXACT.TSK");
  EXPECT_EQ(exactTogether.code, exactAlone.code);
  EXPECT_EQ(exactTogether.out, exactAlone.out);
  // And the lengths written are the same.
  EXPECT_EQ(Run("ref --write --jobs 1 --time-limit 0 ONE.TSK").code, 1);
  EXPECT_EQ(Run("ref --time-limit 0 --jobs 8 --write ALL.TSK").code, 1);
  EXPECT_EQ(Bytes("ALL.TSK"), Bytes("ONE.TSK"));
  EXPECT_NE(Bytes("ONE.TSK"), harness::Cp(file));
}

TEST_F(RefTest, TheTimeLimitIsASetting) {
  Put("SET.TSK", "1 A,B├A&B\n2 E,B»(B»A),C»(C»B),D»(D»C),E»(E»D)├A\n");
  // A limit too short for the searches of the long goal: it gets the planned proof, found at
  // once and much longer; the short one is answered by the first search.
  Outcome o = Run("ref --time-limit 0.000001 SET.TSK");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out,
            "1\tA,B├A&B\tlength 3\thint ├&\n"
            "2\tE,B»(B»A),C»(C»B),D»(D»C),E»(E»D)├A\tlength 264\thint ¬-\n");
  o = Run("ref --time-limit 0 SET.TSK");
  EXPECT_EQ(o.code, 0) << o.out;
  EXPECT_NE(o.out.find("├A\tlength 30"), std::string::npos) << o.out;
  for (const char* args : {"--time-limit -1", "--time-limit x", "--time-limit", "--jobs 0",
                           "--jobs 2.5", "--jobs", "--jobs -3", "--write --write2"}) {
    o = Run(std::string("ref ") + args + " SET.TSK", true);
    EXPECT_EQ(o.code, 2) << args;
    EXPECT_NE(o.out.find("usage: turnstile-teacher ref"), std::string::npos) << args;
  }
}

TEST_F(RefTest, WrongArgumentsAndUnreadableFiles) {
  for (const char* args : {"ref", "ref --write", "ref a b", "ref --write a b"}) {
    Outcome o = Run(args, true);
    EXPECT_EQ(o.code, 2) << args;
    EXPECT_NE(
        o.out.find("usage: turnstile-teacher ref [--exact] [--write] [--proofs DIR] [--jobs N]"
                   " [--time-limit SEC] FILE"),
        std::string::npos)
        << o.out;
  }
  Outcome o = Run("ref MISSING.TSK", true);
  EXPECT_EQ(o.code, 2);
  EXPECT_NE(o.out.find("MISSING.TSK: cannot be read"), std::string::npos) << o.out;
  o = Run("--help");
  EXPECT_NE(o.out.find("turnstile-teacher ref [--exact] [--write] [--proofs DIR] [--jobs N]\n"
                       "[--time-limit SEC] FILE"),
            std::string::npos);
  EXPECT_NE(o.out.find("NUMBER  GOAL  length L  hint RULE[  formula F][  term T][  terms a=A b=B]"),
            std::string::npos);
}

}  // namespace

#endif
