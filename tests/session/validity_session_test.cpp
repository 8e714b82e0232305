// The truth tables' answers remembered by the proof status, through the commands that change the
// tree (R, A, D, L, undo and redo): after each of them the unprovable flag is what the truth
// tables say of the tree's sequents, and a sequent is worked out only the first time the session
// meets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness/session.hpp"
#include "reasoning/truth_table.hpp"
#include "tree/node.hpp"

namespace {

using harness::Cp;
using harness::kNewFile;
using harness::M;
using harness::Rule;
using harness::Session;
using harness::Task;

constexpr int kOrRightFirst = 3, kOrRightSecond = 4;

// Whether the tree holds a sequent that is not valid, asked of the truth tables afresh.
bool TreeHoldsAnInvalidSequent(const tree::ProofNode& n) {
  if (!reasoning::SequentIsValid(n.text)) return true;
  for (int i = 1; i <= tree::FollowedPremises(n); ++i)
    if (n.premises[i] && TreeHoldsAnInvalidSequent(*n.premises[i])) return true;
  return false;
}

// Runs the keys from a new results file, without what an earlier run left in the folder.
void RunNew(Session& s, const std::string& keys) {
  std::filesystem::remove(s.Folder() / "ann.RES");
  std::filesystem::remove(s.Folder() / "ann.KEP");
  s.Run(keys);
}

struct Expected {
  std::string keys;
  bool unprovable;
  // The sequents the run has met: the goal and every premise made, each counted once.
  int worked;
};

TEST(RememberedValidity, EveryCommandLeavesTheFlagOfItsTreeAndWorksOutOnlyNewSequents) {
  // Task 1: ├v with the first disjunct leaves A├B, which is not valid; with the second, the
  // axiom A├A. Task 2: the proof file hangs ├& above C├C&D, with the open premise C├D.
  Session s({harness::File{"tasks.TSK", "1 A├BvA /2\n2 C├C&D\n"}});
  s.PutRawFile("half.PRF", Cp("C├C&D\r\n├&\r\n2\r\nC├C\r\nAx\r\n0\r\nC├D\r\n**\r\n0\r\n"));
  const std::string first = kNewFile + Task(1);
  const std::string wrongStep = first + Rule(kOrRightFirst);
  const std::string deleted = wrongStep + "<Down>Dy";
  const Expected runs[] = {
      {first, false, 1},
      {wrongStep, true, 2},                      // R: one new premise, not valid
      {deleted, false, 2},                       // D: nothing new to work out
      {deleted + Rule(kOrRightFirst), true, 2},  // R again: the premise is remembered
      {deleted + Rule(kOrRightSecond), false, 3},
      {deleted + Rule(kOrRightSecond) + "A", false, 3},  // A: the axiom, nothing new
      {kNewFile + Task(2), true, 1},                     // the goal itself is not valid
      {kNewFile + Task(2) + "Lhalf<Enter>", true, 3},    // L: two new sequents
      {kNewFile + Task(2) + "Lhalf<Enter>" + "<Down>Dy", true, 3},
      // Undo (Backspace) and redo (Y) bring back trees of sequents already met.
      {wrongStep + "<BS>", false, 2},
      {wrongStep + "<BS>Y", true, 2},
      {deleted + "<BS>", true, 2},
      {kNewFile + Task(2) + "Lhalf<Enter>" + "<BS>", true, 3},
      {kNewFile + Task(2) + "Lhalf<Enter>" + "<BS>Y", true, 3},
  };
  for (const Expected& run : runs) {
    RunNew(s, run.keys);
    ASSERT_FALSE(s.Ended()) << s.Dump();
    const session::Session& state = s.State();
    ASSERT_NE(state.proof.Root, nullptr) << run.keys;
    EXPECT_EQ(state.work.UnprovableFlag, TreeHoldsAnInvalidSequent(*state.proof.Root)) << run.keys;
    EXPECT_EQ(state.work.UnprovableFlag, run.unprovable) << run.keys;
    EXPECT_EQ(state.validity.Computed(), run.worked) << run.keys;
  }
  // The linked proof is in the tree, and R is refused for its sequent that is not valid.
  RunNew(s, kNewFile + Task(2) + "Lhalf<Enter>" + "<Up><Right>R");
  EXPECT_EQ(s.State().proof.StepCount, 3);
  EXPECT_EQ(s.Row(10), M(msg::kUnprovableInTree) + " C=1 D=0");
}

}  // namespace
