// Random valid propositional sequents, as students and teachers might write them, for the tests
// and the benchmarks of the prover; and the check that a proof the prover found is made of the
// rule steps the program takes.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "reasoning/found_proof.hpp"
#include "reasoning/truth_table.hpp"
#include "rules/step_check.hpp"

namespace provertest {

/// Valid sequents (code page 437) of at most 80 characters over the letters A to D: up to three
/// antecedent formulas of depth 2 and a succedent of depth 3, the same ones for the same seed.
inline std::vector<std::string> RandomValidSequents(unsigned seed, int count) {
  std::mt19937 rng(seed);
  auto formula = [&rng](auto&& self, int depth) -> std::string {
    const unsigned r = rng() % 10;
    if (depth <= 0 || r < 3) return std::string(1, "ABCD"[rng() % 4]);
    auto grouped = [](std::string f) { return f.size() > 1 ? "(" + f + ")" : f; };
    if (r < 5) return "¬" + grouped(self(self, depth - 1));
    static const char* const kOps[] = {"&", "v", "»"};
    const std::string a = grouped(self(self, depth - 1));
    return a + kOps[rng() % 3] + grouped(self(self, depth - 1));
  };
  std::vector<std::string> goals;
  while (static_cast<int>(goals.size()) < count) {
    std::string s;
    const unsigned n = rng() % 4;
    for (unsigned j = 0; j < n; ++j) s += (j ? "," : "") + formula(formula, 2);
    s += "├" + formula(formula, 3);
    const std::string cp = cp437::FromUtf8(s);
    if (cp.size() <= 80 && reasoning::SequentIsValid(base::Text<80>(cp))) goals.push_back(cp);
  }
  return goals;
}

/// The first step of a proof the program would not take in a task of the level and arities
/// (propositional by default; as UTF-8, with its rule), or "" when every step is one.
inline std::string FirstWrongStep(const reasoning::FoundProof& proof,
                                  rules::LanguageLevel level = rules::LanguageLevel::kPropositional,
                                  const formula::Arities& arities = formula::Arities{}) {
  for (const reasoning::FoundStep& s : proof.steps) {
    base::Text<80> premises[2];
    for (int k = 0; k < s.premiseCount; ++k)
      premises[k] = proof.steps[static_cast<size_t>(s.premise[k])].sequent;
    if (!rules::IsRuleStep(s.sequent, s.ruleName, premises, s.premiseCount, level, arities))
      return cp437::ToUtf8(s.sequent) + " by " + cp437::ToUtf8(s.ruleName);
  }
  return "";
}

}  // namespace provertest
