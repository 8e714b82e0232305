// The search space: closures, the loop test, proving and discarding, and the proof's length.
#include "reasoning/search.hpp"

#include <gtest/gtest.h>

#include "reasoning/prover_fixture.hpp"

namespace {

using namespace reasoning;
using provertest::Asked;
using provertest::SearchBed;

class SearchTest : public provertest::ProverTest {};

TEST_F(SearchTest, LengthsHintsAndFormulasOfProofsFound) {
  struct Case {
    const char* sequent;
    int length;
    const char* hint;
    const char* formula;
  };
  const Case cases[] = {
      {"A├A", 1, "Ax", ""},       {"P&Q├(P&Q)", 1, "Ax", ""},
      {"├A»A", 1, "A=", ""},  // P»P for a letter without arguments
      {"A,B├A&B", 3, "├&", ""},   {"├Av¬A", 11, "¬-", ""},
      {"C&D,A├C", 3, "S~", ""},   {"C,C»A&B├A&B", 3, "»-", "C"},
      {"A,¬A,B├C", 4, "S3", "A"}, {"¬B,C,B├¬A", 3, "S2", "B"},
      {"A&B,C├B&C", 5, "S~", ""},  // the moved formula counts as one exchange step
  };
  for (const Case& c : cases) {
    const Asked a = Ask(c.sequent);
    EXPECT_EQ(a.answer.outcome, ProverOutcome::ProofFound) << c.sequent;
    EXPECT_EQ(a.answer.length, c.length) << c.sequent;
    EXPECT_EQ(a.Hint(), c.hint) << c.sequent;
    EXPECT_EQ(a.Formula(), c.formula) << c.sequent;
  }
}

TEST_F(SearchTest, TheGoalIsClosedByAxiomsAndContradictionsButNotByTheExcludedMiddle) {
  SearchBed bed("├Av¬A");
  SearchNode* goal = bed.Goal("├Av¬A");
  EXPECT_EQ(goal->state, kOpen);
  EXPECT_FALSE(bed.s.vars.goalProved);
  // The same sequent as a premise is closed at once.
  bed.Add(goal, 9, "├Av¬A");
  EXPECT_EQ(bed.Level(1)[0]->ruleName, NodeRule::kExcludedMiddle);
  EXPECT_TRUE(bed.s.vars.goalProved);

  SearchBed closed("A,¬A├B");
  closed.Goal("A,¬A├B");
  EXPECT_TRUE(closed.s.vars.goalProved);
  EXPECT_EQ(closed.Level(0)[0]->ruleName, NodeRule::kContradiction);
}

TEST_F(SearchTest, ExcludedMiddleAndContradictionClosures) {
  SearchBed bed("A,B");
  struct Middle {
    const char* succedent;
    bool closed;
  };
  const Middle middles[] = {
      {"Av¬A", true},          {"¬Bv¬¬B", true}, {"A&Bv¬(A&B)", true},
      {"(A&B)v¬(A&B)", false},  // the left disjunct keeps its parentheses
      {"A&Bv¬A&B", false},      // (A&B)v(¬A&B): the negation takes only A
      {"Av¬B", false},         {"AvA", false},   {"A»Av¬A", false},
  };
  for (const Middle& m : middles)
    EXPECT_EQ(IsExcludedMiddle(bed.parts, bed.F(m.succedent)), m.closed) << m.succedent;

  struct Contradiction {
    const char* antecedent;
    char letter;
  };
  const Contradiction contradictions[] = {
      {"A,¬A", 'A'},     {"¬B,C,B", 'B'}, {"C,A,B,¬B,¬A", 'A'},  // the first formula with a partner
      {"A&B,¬(A&B)", 0},  // only letters and negated letters are matched
      {"¬¬A,¬A", 0},     {"(A),¬A", 0},   {"A", 0},
  };
  for (const Contradiction& c : contradictions) {
    const AntecedentId a = bed.P(std::string(c.antecedent) + "├B").antecedent;
    EXPECT_EQ(ContradictionOf(bed.parts, a), static_cast<Byte>(c.letter)) << c.antecedent;
  }
}

TEST_F(SearchTest, TheLoopTestRefusesTwoPremiseApplicationsThatRepeatAnAncestor) {
  SearchBed bed("A,B,C,D,E├C");
  SearchNode* goal = bed.Goal("A,B├C");
  struct Case {
    const char* premise;
    bool subsumed;
  };
  const Case cases[] = {
      {"A,B├C", true},  {"B,A├C", true},  {"A├C", true},      {"├C", true},
      {"A,D├C", false}, {"A,B├D", false}, {"(A),B├C", false},  // texts compared as written
  };
  for (const Case& c : cases)
    EXPECT_EQ(SubsumedByAncestor(bed.s, bed.P(c.premise), goal), c.subsumed) << c.premise;

  // A one-premise application is never refused, even when it repeats the goal.
  bed.Add(goal, 9, "A,B├C");
  ASSERT_EQ(bed.Level(1).size(), 1u);
  bed.Add(goal, 6, "A,B,D├E");
  SearchNode* above = bed.Level(1)[1];
  EXPECT_TRUE(SubsumedByAncestor(bed.s, bed.P("B├C"), above));  // the goal, below it
  const std::int64_t before = bed.s.vars.nodeCount;
  bed.s.vars.nodeAdded = false;
  bed.Add(above, 1, "A├D", "B├C");
  bed.Add(above, 1, "B├C", "A├D");
  EXPECT_FALSE(bed.s.vars.nodeAdded);
  EXPECT_EQ(bed.s.vars.nodeCount, before);
  bed.Add(above, 1, "A├D", "D├C");
  EXPECT_EQ(bed.s.vars.nodeCount, before + 2);
}

TEST_F(SearchTest, ProvingCompletesApplicationsAndDiscardsTheOtherOnes) {
  SearchBed bed("A,B,C├A");
  SearchNode* goal = bed.Goal("A,B,C├A&(B&C)");
  // An application whose first premise is an axiom and whose second is open.
  bed.Add(goal, 1, "A,B,C├A", "A,B,C├B&C");
  SearchNode* first = bed.Level(1)[0];
  SearchNode* second = bed.Level(1)[1];
  EXPECT_EQ(first->state, kProvedAlone);
  EXPECT_EQ(second->state, kOpen);
  // Another application, whose premise has an application of its own.
  bed.Add(goal, 9, "A,B,C├¬¬(A&(B&C))");
  SearchNode* other = bed.Level(1)[2];
  bed.Add(other, 8, "A,B,C,¬(A&(B&C))├A&(B&C)", "A,B,C,¬(A&(B&C))├¬(A&(B&C))");
  ASSERT_EQ(bed.Level(2).size(), 2u);

  // Proving the open premise completes the first application and proves the goal.
  bed.Add(second, 1, "A,B,C├B", "A,B,C├C");
  EXPECT_TRUE(bed.s.vars.goalProved);
  EXPECT_EQ(first->state, kProved);
  EXPECT_EQ(second->state, kProved);
  EXPECT_EQ(other->state, kDiscarded);
  for (SearchNode* n : bed.Level(2)) EXPECT_EQ(n->state, n->parent == other ? kDiscarded : kProved);
  EXPECT_EQ(NextOpenNode(bed.s, goal), nullptr);
  // The proved nodes are one proof: the goal, its two premises and the two above the second.
  EXPECT_EQ(ProofLength(bed.s), 5);
  EXPECT_EQ(harness::Utf8(bed.s.NameOf(bed.s.vars.hintRule)), "├&");
}

TEST_F(SearchTest, NextOpenNodeGoesLevelByLevelAndSkipsClosedNodes) {
  SearchBed bed("A,B,C├A&B");
  SearchNode* goal = bed.Goal("A,B├C&C");
  bed.Add(goal, 1, "A,B├C", "A,B├A");
  bed.Add(goal, 9, "A,B├¬¬(C&C)");
  const auto one = bed.Level(1);
  EXPECT_EQ(NextOpenNode(bed.s, goal), one[0]);
  EXPECT_EQ(NextOpenNode(bed.s, one[0]), one[2]);  // one[1] is an axiom
  // Proving one[0] completes the "├&" and proves the goal; "¬-" is discarded.
  bed.Add(one[0], 6, "A,B,C├C");
  EXPECT_EQ(one[2]->state, kDiscarded);
  EXPECT_EQ(NextOpenNode(bed.s, one[2]), nullptr);
}

}  // namespace
