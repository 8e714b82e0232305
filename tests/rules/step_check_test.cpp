// The check of steps read from a proof file: the steps the program makes pass it (see the rule
// step tests), and steps it would never make are refused, whatever they claim.
#include "rules/step_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/syntax.hpp"
#include "harness/session.hpp"
#include "rules/definitions.hpp"

namespace {

using harness::T;

struct StepCase {
  int level;
  std::string conclusion;
  std::string rule;
  std::vector<std::string> premises;
  bool accepted;
};

TEST(StepCheck, AcceptsOnlyStepsTheProgramWouldHaveTaken) {
  const std::vector<StepCase> cases = {
      // Axioms are tested, not trusted.
      {0, "A,B├A", "Ax", {}, true},
      {0, "A├B", "Ax", {}, false},
      {0, "A├A", "A=", {}, false},  // an axiom of the other kind
      {2, "├x=x", "A=", {}, true},
      {0, "A├A", "Ax", {"A├A"}, false},
      {0, "A├B", "**", {}, true},  // an open sequent claims nothing
      // Rules without parameters: exactly the premises they build.
      {0, "A,B├A&B", "├&", {"A,B├A", "A,B├B"}, true},
      {0, "A,B├A&B", "├&", {"A,B├A", "A,B├A"}, false},
      {0, "A,B├A&B", "├&", {"A,B├B", "A,B├A"}, false},
      {0, "├P»P", "├»", {"P├P"}, true},
      {0, "├P»P", "├»", {"P├Q"}, false},
      {0, "A├PvQ", "├v", {"A├Q"}, true},  // either disjunct, both rules are named ├v
      {0, "A├PvQ", "├v", {"A├R"}, false},
      {0, "├A", "¬-", {"├¬¬A"}, true},
      {0, "P,Q├R", "S+", {"P├R"}, true},
      {0, "P,Q├R", "S+", {"Q├R"}, false},  // weakening drops the last formula only
      // Rules with a formula, a term or a choice: some parameter gives the premises.
      {0, "S├Q", "»-", {"S├P", "S├P»Q"}, true},
      {0, "S├Q", "»-", {"S├P", "S├R»Q"}, false},
      {0, "R├¬S", "├¬", {"R,S├PvQ", "R,S├¬(PvQ)"}, true},
      {0, "R├¬S", "├¬", {"R,S├P", "R,S├¬Q"}, false},
      {0, "P,Q,R├S", "S~", {"P,R,Q├S"}, true},
      {0, "P,Q,R├S", "S~", {"Q,R,P├S"}, true},
      {0, "P,Q,R├S", "S~", {"R,Q,P├S"}, false},
      {1, "ÅxP[x]├Q", "Å├", {"P[y]├Q"}, true},
      {1, "ÅxÉyR[x,y]├Q", "Å├", {"ÉyR[y,y]├Q"}, false},  // the term would be captured
      {1, "├ÉxP[x,z]", "├É", {"├P[y,z]"}, true},
      {1, "P[x]├ÅxP[x]", "├Å", {"P[x]├P[x]"}, false},  // the eigenvariable occurs free
      {1, "├ÅxP[x]»P[x]", "├Å", {"├P[x]»P[x]"}, false},
      {2, "├P[y]", "R=", {"├P[x]", "├x=y"}, true},
      {2, "├P[y]", "R=", {"├P[z]", "├x=y"}, false},
      // A rule the task's table does not hold, or with another number of premises.
      {0, "ÅxP[x]├Q", "Å├", {"P[y]├Q"}, false},
      {0, "A,B├A&B", "├&", {"A,B├A"}, false},
      {0, "A├A", "X3", {"A├A", "A├A", "A├A"}, false},
  };
  for (const StepCase& c : cases) {
    std::vector<base::Text<80>> premises;
    for (const std::string& p : c.premises) premises.push_back(T(p));
    EXPECT_EQ(rules::IsRuleStep(T(c.conclusion), T(c.rule), premises.data(),
                                static_cast<int>(premises.size()),
                                static_cast<rules::LanguageLevel>(c.level), formula::Arities{}),
              c.accepted)
        << c.conclusion << " " << c.rule;
  }
}

}  // namespace
