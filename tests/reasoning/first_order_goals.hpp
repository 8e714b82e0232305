// Goals of predicate logic and equality with the length of their shortest proofs among the
// first-order search's steps and the rule those proofs begin with: the sample tasks 9 to 15 and
// textbook exercises. The search's tests check them; its benchmark times them.
#pragma once

namespace provertest {

struct FirstOrderGoal {
  const char* goal;
  int length;
  const char* firstRule;
};

inline constexpr FirstOrderGoal kFirstOrderGoals[] = {
    // The sample tasks 9 to 15.
    {"ÅxP[x]├ÉxP[x]", 3, "├É"},
    {"Åx(P[x]&Q[x])├ÅxP[x]", 4, "├Å"},
    {"ÉxÅyR[x,y]├ÅyÉxR[x,y]", 5, "├Å"},
    {"Åx(P[x]»Q[x]),ÅxP[x]├ÅxQ[x]", 7, "├Å"},
    {"x=y,P[x]├P[y]", 3, "»-"},  // as short as R=: P[x]»P[y] is an A= axiom
    {"x=y,y=z├x=z", 3, "R="},
    {"x=y,ÅzP[z,x]├ÅzP[z,y]", 3, "R="},  // b put under the quantifier at once
    // Quantifier exchange and negation.
    {"ÅxÅyR[x,y]├ÅyÅxR[x,y]", 5, "├Å"},
    {"ÉxÉyR[x,y]├ÉyÉxR[x,y]", 5, "É├"},
    {"¬ÉxP[x]├Åx¬P[x]", 5, "├Å"},
    {"Åx¬P[x]├¬ÉxP[x]", 7, "├¬"},
    {"Éx¬P[x]├¬ÅxP[x]", 5, "É├"},
    {"¬ÅxP[x]├Éx¬P[x]", 9, "¬-"},
    // Distribution over & and v.
    {"Åx(P[x]&Q[x])├ÅxP[x]&ÅxQ[x]", 9, "├&"},
    {"ÅxP[x]&ÅxQ[x]├Åx(P[x]&Q[x])", 8, "├Å"},
    {"Éx(P[x]vQ[x])├ÉxP[x]vÉxQ[x]", 8, "É├"},
    {"ÉxP[x]vÉxQ[x]├Éx(P[x]vQ[x])", 9, "v├"},
    {"ÅxP[x]vÅxQ[x]├Åx(P[x]vQ[x])", 8, "├Å"},
    {"Éx(P[x]&Q[x])├ÉxP[x]&ÉxQ[x]", 7, "É├"},
    // The drinker: someone is such that if he drinks, everyone does.
    {"├Éx(P[x]»ÅyP[y])", 15, "¬-"},
    // Symmetry, transitivity and congruence of equality.
    {"x=y├y=x", 3, "R="},
    {"├ÅxÅy(x=y»y=x)", 6, "├Å"},
    {"├ÅxÅyÅz(x=y&y=z»x=z)", 8, "├Å"},
    {"x=y├P[x]»P[y]", 1, "A="},
    {"x=y├R[x,z]»R[y,z]", 4, "├»"},
    {"├Åx(x=x)", 2, "├Å"},
    // A free x keeps ├Å back until weakening has taken its formula away.
    {"Q[x]├Åy(P[y]»P[y])", 3, "├Å"},
    {"Q[x]├Åx(P[x]»P[x])", 4, "S+"},
};

}  // namespace provertest
