#include "rules/axioms.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/syntax.hpp"
#include "harness/session.hpp"

namespace {

using harness::T;

class AxiomTest : public ::testing::Test {
 protected:
  // The name RecogniseAxiom gives, or "--" when the sequent is no axiom (the name then stays).
  std::string Recognised(const std::string& utf8) {
    base::Text<2> name("--");
    const bool ok = rules::RecogniseAxiom(T(utf8), arities, name);
    EXPECT_EQ(ok, name.Str() != "--") << utf8;
    return name.Str();
  }
  formula::Arities arities;
};

struct AxiomCase {
  std::string sequent;
  std::string name;  // "Ax", "A=" or "--"
};

TEST_F(AxiomTest, TheSuccedentAmongTheAntecedentFormulasIsAnAxiom) {
  const std::vector<AxiomCase> cases = {
      {"P├P", "Ax"},
      {"Q,P,R├P", "Ax"},
      {"P&Q├(P&Q)", "Ax"},
      {"(P&Q)├P&Q", "Ax"},
      {"A&B»C,Q├(A&B)»C", "Ax"},
      {"P&Q├Q&P", "--"},  // the canonical forms differ
      {"├P", "--"},
      {"P├Q", "--"},
      {"PvQ├P", "--"},
      {"P[x,y]├P[x,y]", "Ax"},  // the comma in the brackets does not split the formula
      {"Q,P[x,y]├P[x,y]", "Ax"},
      {"P[x,y],Q├P[x,y]", "Ax"},
      {"P[x,y],Q├P[x]", "--"},
      {"P├(P&Q)", "--"},  // a parenthesised succedent that is no axiom is refused, not an error
  };
  for (const AxiomCase& c : cases) EXPECT_EQ(Recognised(c.sequent), c.name) << c.sequent;
}

TEST_F(AxiomTest, EqualityAxioms) {
  formula::ArityOf(arities, 'P') = 1;
  const std::vector<AxiomCase> cases = {
      {"├x=x", "A="},
      {"├(x=x)", "A="},
      {"├x=y", "--"},
      {"x=y├x=y", "Ax"},  // the "Ax" test comes first
      {"x=z,y=w├x=y»z=w", "A="},
      {"x=z├x=y»z=w", "--"},
      {"y=w├x=y»z=w", "--"},
      {"z=x,w=y├x=y»z=w", "--"},  // the equations are not turned round
      {"x=z,y=w├(x=y)»(z=w)", "A="},
      {"x=y├P[x]»P[y]", "A="},
      {"├P[x]»P[y]", "--"},
      {"y=x├P[x]»P[y]", "--"},
      {"x=y├P[x]»Q[y]", "--"},
      {"├P[x]»Q[x]", "--"},  // different letters
      {"x=y├P[x]&P[y]", "--"},
  };
  for (const AxiomCase& c : cases) EXPECT_EQ(Recognised(c.sequent), c.name) << c.sequent;
}

TEST_F(AxiomTest, PredicateSubstitutionPairsEveryArgument) {
  formula::ArityOf(arities, 'P') = 2;
  formula::ArityOf(arities, 'R') = 0;
  EXPECT_EQ(Recognised("x=y├P[x,z]»P[y,z]"), "--");  // z=z is not an antecedent formula
  EXPECT_EQ(Recognised("x=y,z=z├P[x,z]»P[y,z]"), "A=");
  EXPECT_EQ(Recognised("z=z,x=y├P[x,z]»P[y,z]"), "A=");
  EXPECT_EQ(Recognised("x=y,z=w├P[x,z]»P[y,w]"), "A=");
  EXPECT_EQ(Recognised("x=y,w=z├P[x,z]»P[y,w]"), "--");
  EXPECT_EQ(Recognised("├R»R"), "A=");  // no argument pair has to be found
}

TEST_F(AxiomTest, AnUncheckedGoalCountsItsArgumentsFromTheFormula) {
  ASSERT_EQ(formula::ArityOf(arities, 'P'), -1);
  EXPECT_EQ(Recognised("x=y├P[x]»P[y]"), "A=");
  EXPECT_EQ(Recognised("├P[x]»P[y]"), "--");
  EXPECT_EQ(Recognised("├P»P"), "A=");
  EXPECT_EQ(Recognised("x=y,z=w├P[x,z]»P[y,w]"), "A=");
  // Two argument lists of different lengths are no instance, whatever is in the antecedent.
  EXPECT_EQ(Recognised("x=x├P[x]»P[x,y]"), "--");
  EXPECT_EQ(Recognised("x=x,y=y├P[x,y]»P[x]"), "--");
}

TEST_F(AxiomTest, AnAtomThatDisagreesWithItsRecordedArityIsNoInstance) {
  // P was checked without arguments during the task; an unchecked goal writes it with one.
  formula::ArityOf(arities, 'P') = 0;
  EXPECT_EQ(Recognised("├P[x]»P[y]"), "--");
  EXPECT_EQ(Recognised("├P»P"), "A=");
}

TEST_F(AxiomTest, OccursInAntecedentComparesCanonicalForms) {
  using rules::OccursInAntecedent;
  EXPECT_FALSE(OccursInAntecedent(T("P"), T("├P")));
  EXPECT_TRUE(OccursInAntecedent(T("P&Q»R"), T("S,((P&Q)»R)├S")));
  EXPECT_TRUE(OccursInAntecedent(T("(S)"), T("S,P├S")));
  EXPECT_FALSE(OccursInAntecedent(T("P&(Q»R)"), T("S,P&Q»R├S")));
  EXPECT_TRUE(OccursInAntecedent(T("x=y"), T("P[x,y],x=y├S")));
  EXPECT_FALSE(OccursInAntecedent(T("y"), T("P[x,y],x=y├S")));  // no piece of an argument list
  EXPECT_FALSE(OccursInAntecedent(T("S"), T("P├S")));           // the succedent is not searched
}

}  // namespace
