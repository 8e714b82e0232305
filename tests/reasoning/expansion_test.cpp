// Expanding one node: the rule order, the filter, the moved principal formula, the candidate
// walks of "├¬" and "»-", and the notices.
#include "reasoning/expansion.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reasoning/prover_fixture.hpp"

namespace {

using namespace reasoning;
using provertest::SearchBed;

class ExpansionTest : public provertest::ProverTest {
 protected:
  /// The premises that one expansion of the goal adds, in order; a premise made by an
  /// application that first moved its principal formula is marked "(S~)".
  static std::vector<std::string> Expand(SearchBed& bed, const std::string& goal) {
    bed.Goal(goal);
    ExpandNode(bed.s);
    std::vector<std::string> out;
    for (SearchNode* n : bed.Level(1))
      out.push_back(bed.Text(n) + (n->viaRule == NodeRule::kExchangeFirst ? " (S~)" : ""));
    return out;
  }
  using List = std::vector<std::string>;
};

TEST_F(ExpansionTest, TheFirstRuleThatAddsANodeIsTheOnlyOneApplied) {
  struct Case {
    const char* goal;
    List premises;
  };
  const Case cases[] = {
      {"A,B├A&B", {"A,B├A", "A,B├B"}},
      {"A&B├C»A", {"A,B├C»A"}},                     // &├ before ├»
      {"AvB├A»(BvA)", {"AvB,A├BvA"}},               // ├» before v├
      {"AvA├A&A", {"A├A&A", "A├A&A"}},              // v├ before ├&
      {"A,B├(A&B)v(BvC)", {"A,B├A&B", "A,B├BvC"}},  // both disjuncts are valid
      // Neither disjunct alone is valid: "¬-", and "├¬" only above it.
      {"├Av¬A", {"├¬¬(Av¬A)"}},
      // A&B keeps its structure unused: "¬-", then "»-" with C.
      {"C,C»A&B├A&B", {"C,C»A&B├¬¬(A&B)", "C,C»A&B├C", "C,C»A&B├C»A&B"}},
  };
  for (const Case& c : cases) {
    SearchBed bed(c.goal);
    EXPECT_EQ(Expand(bed, c.goal), c.premises) << c.goal;
  }
}

TEST_F(ExpansionTest, ALeftRuleMovesThePrincipalFormulaToTheEnd) {
  struct Case {
    const char* goal;
    List premises;
  };
  const Case cases[] = {
      {"C&D,A├C", {"A,C,D├C (S~)"}},
      // A&B can be taken as a letter; C&D, one place further on, is the principal formula.
      {"C&D,A&B├C", {"A&B,C,D├C (S~)"}},
      {"A&B,C&D├C", {"A&B,C,D├C"}},
      {"AvB,C├(BvA)&C", {"C,A├(BvA)&C (S~)", "C,B├(BvA)&C"}},
  };
  for (const Case& c : cases) {
    SearchBed bed(c.goal);
    EXPECT_EQ(Expand(bed, c.goal), c.premises) << c.goal;
  }
}

TEST_F(ExpansionTest, NegationCandidatesAndFallbacks) {
  struct Case {
    const char* goal;
    List premises;
  };
  const Case cases[] = {
      // The implication's antecedent is the negated formula; ¬B proposes B once more.
      {"A»B,¬B├¬A", {"A»B,¬B,A├B", "A»B,¬B,A├¬B"}},
      {"A»C,¬C├¬A", {"A»C,¬C,A├C", "A»C,¬C,A├¬C"}},
      {"├¬¬(A»A)", {"¬(A»A)├A»A", "¬(A»A)├¬(A»A)"}},
      {"├¬¬¬A", {"¬¬A├¬A", "¬¬A├¬¬A"}},
      // No candidate: each letter's excluded middle.
      {"B├¬A", {"B,A├Av¬A", "B,A├¬(Av¬A)", "B,A├Bv¬B", "B,A├¬(Bv¬B)"}},
  };
  for (const Case& c : cases) {
    SearchBed bed(c.goal);
    EXPECT_EQ(Expand(bed, c.goal), c.premises) << c.goal;
  }
}

TEST_F(ExpansionTest, EveryNegationFormulaOfANodeIsTriedEvenBeyondNine) {
  const std::string goal = "¬A,¬B,¬C,¬D,¬E,¬F,¬G,¬H,¬I,¬J,¬K├¬L";
  SearchBed bed(goal);
  const List premises = Expand(bed, goal);
  ASSERT_EQ(premises.size(), 22u);
  EXPECT_EQ(premises[20], "¬A,¬B,¬C,¬D,¬E,¬F,¬G,¬H,¬I,¬J,¬K,L├K");
}

TEST_F(ExpansionTest, APremiseTooLongIsDroppedWithANoticeAndTheSearchGoesOn) {
  // Γ├¬¬(AvC) would be 81 characters; "»-" with X still fits.
  std::string gamma = "X»AvC,X";
  for (int i = 0; i < 33; ++i) gamma += ",B";
  const std::string goal = gamma + "├AvC";
  SearchBed bed(goal);
  EXPECT_EQ(Expand(bed, goal), (List{gamma + "├X", gamma + "├X»AvC"}));
  EXPECT_EQ(bed.notices, std::vector<ProverNotice>{ProverNotice::PremiseTooLong});
  EXPECT_TRUE(bed.s.vars.goalProved);
}

TEST_F(ExpansionTest, AModusPonensCandidateWithAnInvalidFirstPremiseIsDroppedWithANotice) {
  SearchBed bed("A»B├B");
  EXPECT_EQ(Expand(bed, "A»B├B"), List{"A»B├¬¬B"});
  EXPECT_EQ(bed.notices, std::vector<ProverNotice>{ProverNotice::ModusPonensPremiseInvalid});
}

TEST_F(ExpansionTest, TheFilterAsksWhetherTheSequentDependsOnAFormulasStructure) {
  SearchBed bed("A,B,C,D├A");
  struct Whole {
    const char* formula;
    const char* sequent;
    int position;
    bool whole;
  };
  const Whole wholes[] = {
      {"A&B", "A&B&C├D", 1, true}, {"B&C", "A&B&C├D", 3, false}, {"AvB", "AvB&C├D", 1, false},
      {"A&B", "A&BvC├D", 1, true}, {"A»B", "A»B»C├D", 1, true},  {"B»C", "A»B»C├D", 3, false},
      {"A&B", "¬A&B├D", 2, false}, {"¬A", "¬¬A├D", 2, true},     {"A&B", "(A&B)├D", 2, true},
  };
  for (const Whole& w : wholes)
    EXPECT_EQ(IsWholeSubformulaAt(bed.parts, bed.F(w.formula),
                                  base::Text<80>(harness::T(w.sequent)), w.position),
              w.whole)
        << w.formula << " in " << w.sequent;

  struct Breaks {
    const char* formula;
    const char* sequent;
    bool breaks;
  };
  const Breaks cases[] = {
      {"A&B", "C,C»A&B├A&B", false}, {"Av¬A", "├Av¬A", true},  {"C&D", "C&D,A├C", true},
      {"A&B", "C&D,A&B├C", false},   {"AvB", "AvB├BvA", true},  // texts are compared: BvA is no
                                                                // occurrence of AvB
  };
  for (const Breaks& b : cases) {
    const Premise p = bed.P(b.sequent);
    EXPECT_EQ(AbstractionBreaksValidity(bed.parts, bed.F(b.formula), p.antecedent, p.succedent),
              b.breaks)
        << b.formula << " in " << b.sequent;
  }
}

}  // namespace
