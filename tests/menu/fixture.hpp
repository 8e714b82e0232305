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
#include "menu/apply.hpp"
#include "menu/menu.hpp"
#include "menu/parameters.hpp"
#include "menu/rule_table.hpp"
#include "session/session.hpp"
#include "tasks/status.hpp"
#include "tree/fixture.hpp"
#include "ui/help.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace rulestest {

class RuleStepTest : public treetest::TreeTest {
 protected:
  /// A fresh task: the rule table of the level, no arities, and a root with the sequent made
  /// current and drawn at its place on the bottom row.
  tree::ProofNode* Start(std::string_view utf8, int level = 2) {
    proof.arities = {};
    menu::BuildRuleTable(state.rules, static_cast<rules::LanguageLevel>(level));
    tree::ProofNode* root = MakeRootNode(utf8);
    proof.CurrentX = root->column;
    proof.CurrentY = 25;
    ui::WriteAt(root->text, root->column, 25, 0, ui::kBlue, ui::kGreen);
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

  int PositionOfKind(int kind) const {
    return state.rules.PositionOf(static_cast<rules::RuleKind>(kind));
  }
  void Select(int kind) { application.selected = PositionOfKind(kind); }

  /// The fit test of the selected rule as the menu runs it: a refusal is shown, with its beep
  /// and its key, and clears ok.
  void CheckFits(bool& ok) {
    const rules::RuleRefusal refusal = menu::CheckSelectedRuleFits(step);
    if (refusal.Refused()) {
      ok = false;
      menu::ShowRuleRefusal(step, refusal);
    }
  }
  /// The kind of the rule table with the number k.
  static rules::RuleKind Kind(int k) { return static_cast<rules::RuleKind>(k); }

  /// The steps of the rule command after the menu: the fit test, the dialogue fed by the keys,
  /// and building the premises.
  bool Step(int kind, std::string_view keys = "") {
    Select(kind);
    Keys(keys);
    bool ok = true;
    CheckFits(ok);
    if (!ok) return false;
    if (!menu::AskRuleParameters(step)) return false;
    if (!menu::ApplySelectedRule(step)) return false;
    tasks::UpdateProofStatus(state, proof.Root);
    return true;
  }

  /// The premises of the node as UTF-8 sequents.
  static std::vector<std::string> Premises(const tree::ProofNode* node) {
    std::vector<std::string> out;
    for (int i = 1; i <= node->premiseCount; ++i)
      out.push_back(harness::Utf8(node->premises[i]->text));
    return out;
  }

  /// Message n followed by the extra text, as UTF-8.
  std::string Msg(msg::Number n, const std::string& after = "") const {
    return harness::Utf8(state.texts.Message(n)) + after;
  }
  /// Row y without its trailing blanks.
  static std::string Row(int y) {
    std::string s = RowText(y);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  static int CursorX() { return console::TheScreen().cursorX; }
  static int CursorY() { return console::TheScreen().cursorY; }

  /// The rule step on the screen: the rule table, the proof and the application of the state;
  /// no teacher unless a test gives one.
  menu::RuleApplication& application = state.application;
  menu::RuleStep step{state.texts, state.rules, proof, {}, application};
  std::unique_ptr<console::MemoryBackend> backend_;
};

}  // namespace rulestest
