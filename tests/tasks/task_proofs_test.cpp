// Files of proofs by task number: entries read back as written, and a damaged entry that leaves
// the others readable.
#include "tasks/task_proofs.hpp"

#include <gtest/gtest.h>

#include "base/cp437.hpp"

namespace tasks {
namespace {

// Turns the UTF-8 of this source into the code page bytes that proofs and files hold, where "├" is
// a single byte.
std::string Cp(const std::string& utf8) {
  return cp437::FromUtf8(utf8);
}

// A sequent comes before its premises, and its last number says how many it has: 2 for the
// conclusion, 0 for the leaves. The second leaf is open, marked "**", so an unfinished proof goes
// through the file too.
StoredProof ProofOfAAndB() {
  StoredProof p;
  p.nodes = {{Text<80>(Cp("A,B├A&B")), Text<2>(Cp("├&")), 2},
             {Text<80>(Cp("A,B├A")), "Ax", 0},
             {Text<80>(Cp("A,B├B")), "**", 0}};
  return p;
}

TEST(TaskProofs, EntriesComeBackAsWrittenInTheProofFileFormat) {
  std::vector<TaskProof> entries;
  PutTaskProof(entries, 12, ProofOfAAndB());
  StoredProof one;
  one.nodes = {{Text<80>(Cp("A├A")), "Ax", 0}};
  PutTaskProof(entries, 3, one);
  // Entries are written in the order they were put, 12 before 3, each as a mark line and three
  // lines per sequent: text, rule, premise count.
  const std::string bytes = TaskProofsContents(entries);
  EXPECT_EQ(bytes, Cp("%TASK=12\r\nA,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B├B\r\n**\r\n0\r\n"
                      "%TASK=3\r\nA├A\r\nAx\r\n0\r\n"));
  const std::vector<TaskProof> back = ReadTaskProofs(bytes);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].task, 12);
  EXPECT_TRUE(back[0].check.Ok());
  ASSERT_EQ(back[0].proof.nodes.size(), 3u);
  EXPECT_EQ(back[0].proof.nodes[2].ruleName, "**");
  EXPECT_EQ(back[1].task, 3);
  ASSERT_NE(FindTaskProof(back, 3), nullptr);
  EXPECT_EQ(FindTaskProof(back, 4), nullptr);
}

TEST(TaskProofs, PutReplacesAndDropRemovesOneTasksEntry) {
  std::vector<TaskProof> entries;
  PutTaskProof(entries, 5, ProofOfAAndB());
  StoredProof shorter;
  shorter.nodes = {{Text<80>(Cp("A├A")), "Ax", 0}};
  PutTaskProof(entries, 5, shorter);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].proof.nodes.size(), 1u);
  DropTaskProof(entries, 5);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(TaskProofsContents(entries), "");
}

TEST(TaskProofs, ADamagedEntryKeepsItsFaultWithTheLineOfTheWholeFile) {
  const std::string bytes =
      Cp("%TASK=1\r\nA├A\r\nAx\r\n0\r\n"
         "%TASK=2\r\nA,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\n"  // one premise missing
         "%TASK=x\r\nA├A\r\nAx\r\n0\r\n"                           // no task number
         "%TASK=4\r\nA├A\r\nAx\r\n0\r\n");
  const std::vector<TaskProof> entries = ReadTaskProofs(bytes);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_TRUE(entries[0].check.Ok());
  EXPECT_EQ(entries[1].task, 2);
  EXPECT_EQ(entries[1].check.fault, ProofFileFault::kEndsEarly);
  EXPECT_EQ(entries[1].check.line, 12);
  EXPECT_TRUE(entries[1].proof.nodes.empty());
  EXPECT_EQ(entries[2].task, 0);
  EXPECT_FALSE(entries[2].check.Ok());
  EXPECT_EQ(entries[2].check.line, 12);
  EXPECT_TRUE(entries[3].check.Ok());
  EXPECT_EQ(entries[3].task, 4);
}

TEST(TaskProofs, TextBeforeTheFirstEntryIsAnEntryOfNoTask) {
  const std::vector<TaskProof> entries = ReadTaskProofs(Cp("garbage\r\n%TASK=1\r\nA├A\r\nAx\r\n0\r\n"));
  ASSERT_EQ(entries.size(), 2u);
  // Text under no mark line comes back as a failed entry with task 0 instead of being lost; an
  // empty file gives no entry.
  EXPECT_EQ(entries[0].task, 0);
  EXPECT_FALSE(entries[0].check.Ok());
  EXPECT_TRUE(entries[1].check.Ok());
  EXPECT_TRUE(ReadTaskProofs("").empty());
}

TEST(TaskProofs, AMarkLineAtTheEndOfTheFileIsAnEntryWithoutAProof) {
  // The number must be read whether the mark line ends with nothing, a lone CR or CR LF, and the
  // task is kept with a fault, not dropped.
  for (const std::string bytes : {"%TASK=3", "%TASK=3\r", "%TASK=3\r\n"}) {
    const std::vector<TaskProof> entries = ReadTaskProofs(bytes);
    ASSERT_EQ(entries.size(), 1u) << bytes;
    EXPECT_EQ(entries[0].task, 3) << bytes;
    EXPECT_EQ(entries[0].check.fault, ProofFileFault::kEndsEarly) << bytes;
  }
}

}  // namespace
}  // namespace tasks
