// A current sequent on the screen, the rule table of a level and scripted keys, for the tests
// of the rule menu and of applying a rule.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.hpp"
#include "console/keys.hpp"
#include "formula/syntax.hpp"
#include "rules/apply.hpp"
#include "rules/menu.hpp"
#include "rules/rule_table.hpp"
#include "shell/help.hpp"
#include "shell/writer.hpp"
#include "tasks/task_list.hpp"
#include "tree/fixture.hpp"

namespace rulestest {

class RuleStepTest : public treetest::TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    shell::SetDefaultHelp();
    formula::ResetFormulaState();
    tasks::ResetTaskState();
    rules::ResetRuleTableState();
    rules::ReserveRuleSlots();
    rules::ResetRuleApplicationState();
  }
  void TearDown() override {
    rules::ResetRuleApplicationState();
    rules::ResetRuleTableState();
    formula::ResetFormulaState();
    TreeTest::TearDown();
  }

  /// A fresh task: the rule table of the level, no arities, and a root with the sequent made
  /// current and drawn at its place on the bottom row.
  tree::ProofNode* Start(std::string_view utf8, int level = 2) {
    formula::ResetFormulaState();
    shell::LanguageLevel = level;
    EXPECT_TRUE(rules::BuildRuleTable(level));
    tree::ProofNode* root = MakeRootNode(utf8);
    shell::CurrentX = root->column;
    shell::CurrentY = 25;
    shell::WriteAt(root->text, root->column, 25, 0, shell::kBlue, shell::kGreen);
    return root;
  }

  /// The keys the program reads from now on.
  void Keys(std::string_view notation) {
    auto keys = console::ParseKeys(notation);
    ASSERT_TRUE(keys.has_value()) << notation;
    backend_ = std::make_unique<console::MemoryBackend>(*keys);
    console::SetBackend(backend_.get());
  }
  int Beeps() const { return backend_ ? backend_->Bells() : 0; }
  bool KeysLeft() const { return backend_ && !backend_->Exhausted(); }

  static int PositionOfKind(int kind) {
    for (int p = 1; p <= rules::RuleCount(); ++p)
      if (rules::KindAt(p) == kind) return p;
    return 0;
  }
  static void Select(int kind) { rules::Application.selected = PositionOfKind(kind); }

  /// The steps of the rule command after the menu: the fit test, the dialogue fed by the keys,
  /// and building the premises.
  bool Step(int kind, std::string_view keys = "") {
    Select(kind);
    Keys(keys);
    bool ok = true;
    rules::CheckRuleFits(ok);
    if (!ok) return false;
    if (!rules::AskRuleParameters()) return false;
    return rules::ApplySelectedRule();
  }

  /// The premises of the node as UTF-8 sequents.
  static std::vector<std::string> Premises(const tree::ProofNode* node) {
    std::vector<std::string> out;
    for (int i = 1; i <= node->premiseCount; ++i)
      out.push_back(harness::Utf8(node->premises[i]->text));
    return out;
  }

  /// Message n followed by the extra text, as UTF-8.
  static std::string Msg(int n, const std::string& after = "") {
    return harness::Utf8(shell::Message(n)) + after;
  }
  /// Row y without its trailing blanks.
  static std::string Row(int y) {
    std::string s = RowText(y);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  static int CursorX() { return console::TheScreen().cursorX; }
  static int CursorY() { return console::TheScreen().cursorY; }

  std::unique_ptr<console::MemoryBackend> backend_;
};

}  // namespace rulestest
