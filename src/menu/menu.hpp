// The rule menu: the student moves a highlight over the rule table and chooses the rule to apply
// to the current sequent; the choice is tested against the sequent before it is accepted. Also
// the working state of one rule step, which the menu starts, the parameter dialogue continues and
// the rule application completes.
#pragma once

#include <functional>

#include "base/text.hpp"
#include "menu/rule_table.hpp"
#include "reasoning/prover.hpp"
#include "rules/rule_step.hpp"
#include "tree/node.hpp"
#include "ui/texts.hpp"

namespace menu {

using base::Byte;
using base::Text;

/// The built-in teacher of the rule step, as its caller gives it: a question to the prover about
/// the current node in a request mode (F10 in the menu and in the formula editor).
using Teacher = std::function<void(reasoning::ProverMode mode)>;

/// The working state of one rule step on the screen.
struct RuleApplication {
  /// The highlighted position of the rule table, 0 when none.
  int selected = 0;
  /// What the chosen rule found in the current sequent.
  rules::RuleFit fit;
  /// What the dialogue supplied.
  rules::RuleParameters parameters;
  /// Set when the parameter dialogue wrote over the rule area.
  bool ruleAreaChanged = false;
};

/// One rule step on the screen: what it works with, and its state.
struct RuleStep {
  const ui::Texts& texts;
  const RuleTableData& table;
  /// The proof whose current node the step applies to.
  tree::ProofState& proof;
  /// F10; nothing when empty.
  Teacher teacher;
  RuleApplication& state;
  /// The rule at the highlighted position.
  RuleKind Kind() const { return table.KindAt(state.selected); }
};

/// Runs the rule menu on the current node. True when a rule was chosen with Enter and fits the
/// current sequent; the selected position then names it and the state's fit holds what it
/// found. False after Esc. F10 asks the teacher for the rule to apply next.
bool ChooseRule(RuleStep& step);
/// Tests the selected rule against the current sequent, keeps what it finds in the state's fit
/// and returns why it does not fit, if it does not. Draws nothing.
rules::RuleRefusal CheckSelectedRuleFits(RuleStep& step);
/// Shows a refusal of the rule step: the text on the message row, a beep, the cursor on the
/// place it points at in the drawn current sequent, and a key.
void ShowRuleRefusal(const RuleStep& step, const rules::RuleRefusal& refusal);
/// The text of a refusal: what goes before its message, the message, what follows.
Text<80> RefusalText(const ui::MessageTable& messages, const rules::RuleRefusal& refusal);

/// The key line of the menu, as written on the command row.
Text<80> MenuKeyLine();

/// A refusal or a prompt at column 1 of the message row, 80 wide, light blue on black.
void ShowOnMessageRow(const Text<80>& text);
/// Puts the cursor on the character at pos of the current sequent as it is drawn.
void PlaceCursorInCurrent(const tree::ProofState& proof, int pos);

}  // namespace menu
