// The rule table of a propositional task and helpers to ask the prover, for the tests of the
// search, the expansion and the requests.
#pragma once

#include <gtest/gtest.h>

#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.hpp"
#include "console/screen.hpp"
#include "harness/session.hpp"
#include "menu/rule_table.hpp"
#include "reasoning/literal_prover.hpp"
#include "reasoning/prover.hpp"
#include "reasoning/search.hpp"
#include "reasoning/sequent_parts.hpp"

namespace provertest {

/// What one request answered, in readable form.
struct Asked {
  reasoning::ProverAnswer answer;
  std::vector<reasoning::ProverNotice> notices;
  std::string Hint() const { return harness::Utf8(answer.hintRule); }
  std::string Formula() const { return harness::Utf8(answer.parameterFormula); }
};

/// A search of its own for calling the search's steps one by one; the goal's letters (and "@")
/// are the letters of its truth tables.
struct SearchBed {
  explicit SearchBed(std::string_view goalUtf8) {
    reasoning::UseLettersOf(parts, base::Text<80>(harness::T(goalUtf8)));
  }
  /// A sequent (UTF-8) taken apart.
  reasoning::Premise P(std::string_view utf8) {
    const std::string cp = harness::Cp(utf8);
    const size_t t = cp.find(static_cast<char>(0xC3));
    return {reasoning::InternAntecedent(parts, std::string_view(cp).substr(0, t)),
            reasoning::InternFormula(parts, std::string_view(cp).substr(t + 1))};
  }
  reasoning::FormulaId F(std::string_view utf8) {
    return reasoning::InternFormula(parts, harness::Cp(utf8));
  }
  /// The sequent of a node, as UTF-8.
  std::string Text(const reasoning::SearchNode* n) const {
    return harness::Utf8(reasoning::SequentText(parts, n->antecedent, n->succedent));
  }
  /// The goal node made from a sequent, as the expanded node.
  reasoning::SearchNode* Goal(std::string_view utf8) {
    reasoning::CreateRootNode(s, P(utf8));
    s.vars.expandedNode = reasoning::GoalNode(s);
    s.vars.searchSequent = P(utf8);
    return s.vars.expandedNode;
  }
  /// Adds an application to a node, as an expansion of it would.
  void Add(reasoning::SearchNode* parent, int rule, std::string_view p1, std::string_view p2 = "") {
    parent->ruleName = static_cast<reasoning::NodeRule>(rule);
    reasoning::AddApplication(s, P(p1), p2.empty() ? reasoning::Premise{} : P(p2),
                              parent->level + 1, parent);
  }
  /// The nodes of a level, in list order.
  std::vector<reasoning::SearchNode*> Level(int level) {
    std::vector<reasoning::SearchNode*> out;
    auto& list = s.levels[static_cast<size_t>(level)];
    for (std::uint32_t i = 0; i < list.Size(); ++i) out.push_back(&list[i]);
    return out;
  }

  std::pmr::monotonic_buffer_resource region;
  reasoning::SequentParts parts{&region, std::pmr::new_delete_resource()};
  std::vector<reasoning::ProverNotice> notices;
  reasoning::ProverNoticeFunction notice = [this](reasoning::ProverNotice n) {
    notices.push_back(n);
  };
  reasoning::Search s{parts, &region, &notice};
};

/// p_n, p_i»(p_i»p_{i-1}) (i = 1..n) ├ p_0 with the letters A, B, C, ... for p_0, p_1, ...
inline std::string Chain(int n) {
  auto p = [](int i) { return std::string(1, static_cast<char>('A' + i)); };
  std::string s = p(n);
  for (int i = 1; i <= n; ++i) s += "," + p(i) + "»(" + p(i) + "»" + p(i - 1) + ")";
  return s + "├" + p(0);
}
/// ((p_1&…&p_n) v (p_1»Z) v … v (p_n»Z))»Z ├ Z with the letters A, B, C, ... for p_1, p_2, ...
inline std::string Choice(int n) {
  auto p = [](int i) { return std::string(1, static_cast<char>('A' + i)); };
  std::string all;
  for (int i = 0; i < n; ++i) all += (i ? "&" : "") + p(i);
  std::string s = "((" + all + ")";
  for (int i = 0; i < n; ++i) s += "v(" + p(i) + "»Z)";
  return s + ")»Z├Z";
}

class ProverTest : public ::testing::Test {
 protected:
  void SetUp() override { console::SetTextMode(80); }
  void TearDown() override { console::SetBackend(nullptr); }

  /// One request for a sequent in UTF-8 notation, answered by the level-by-level search alone
  /// (or by the searches given), without a time limit: a loaded machine or the sanitizers answer
  /// the same.
  static Asked Ask(std::string_view utf8,
                   reasoning::ProverMode mode = reasoning::ProverMode::kLength,
                   std::int64_t budget = reasoning::kDefaultNodeBudget,
                   reasoning::ProverSearch search = reasoning::ProverSearch::kLevelByLevel) {
    Asked asked;
    reasoning::ProverRequest request;
    request.sequent = base::Text<80>(harness::T(utf8));
    request.mode = mode;
    request.search = search;
    request.nodeBudget = budget;
    request.timeLimit = {};
    request.notice = [&asked](reasoning::ProverNotice n) { asked.notices.push_back(n); };
    asked.answer = reasoning::RunProverRequest(request);
    return asked;
  }
  /// The same request answered by the word-for-word reading.
  static Asked AskLiterally(std::string_view utf8,
                            reasoning::ProverMode mode = reasoning::ProverMode::kLength,
                            std::int64_t budget = reasoning::kDefaultNodeBudget) {
    literal::LiteralResult r =
        literal::LiteralRequest(base::Text<80>(harness::T(utf8)), mode, budget);
    return Asked{r.answer, r.notices};
  }
};

}  // namespace provertest
