// The rule menu: the student moves a highlight over the rule table and chooses the rule to apply
// to the current sequent; the choice is tested against the sequent before it is accepted. Also
// the working state of one rule step, which the menu starts and the rule application completes.
#pragma once

#include "base/message_numbers.hpp"
#include "base/text.hpp"
#include "rules/rule_table.hpp"

namespace rules {

using base::Byte;
using base::Text;

/// The working state of one rule step.
struct RuleApplication {
  /// The highlighted position of the rule table, 0 when none.
  int selected = 0;
  /// The formulas that stand for the pattern letters A, B and C of the rule.
  Text<80> formulaA, formulaB, formulaC;
  /// The formula lists Γ and Δ (Δ only for the exchange rule).
  Text<80> gamma, delta;
  /// The quantified variable x of ÅxA or ÉxA.
  Byte variable = ' ';
  /// The term t put for x in At.
  Byte term = ' ';
  /// Quantifier rules: the place in the current sequent of the first character of formula A
  /// (the quantifier's scope).
  int scopeStart = 0;
  /// Equality rule: the terms a and b of A[a] and a=b.
  Byte termA = ' ', termB = ' ';
  /// Exchange rule: 0 or the place of the comma in front of the formula to move.
  int chosenPosition = 0;
  /// Set when the parameter dialogue wrote over the rule area; kept until the next rule step.
  bool ruleAreaChanged = false;
};

/// The request mode of the built-in teacher's hint on the rule to apply (F10 in the menu).
inline constexpr int kHintRequest = 1;

/// The rule step in progress.
extern RuleApplication Application;

/// Why a rule step cannot go on: nothing, or the text to show and the place in the current
/// sequent where the cursor then waits.
struct RuleRefusal {
  /// The message that refuses the step, kNone when nothing does.
  msg::Number message = msg::kNone;
  /// The whole text shown on the message row.
  Text<80> text;
  /// The position in the current sequent the refusal points at, 0 for none.
  int position = 0;
  bool Refused() const { return message != msg::kNone; }
};
/// A refusal with message n, the text written before it and after it.
RuleRefusal Refusing(msg::Number message, const Text<80>& before = {}, const Text<80>& after = {});

/// Runs the rule menu on the current node. True when a rule was chosen with Enter and fits the
/// current sequent; the selected position then names it. False after Esc.
bool ChooseRule();
/// Tests the selected rule against the current sequent and returns why it does not fit, if it
/// does not. Draws nothing. Sets the quantifier fields for the quantifier rules.
RuleRefusal CheckRuleFits();
/// The same test for a rule of the given kind on any sequent, with the step's state to fill.
RuleRefusal CheckRuleFitsSequent(RuleKind kind, const Text<80>& sequent, RuleApplication& step);
/// Refuses when the variable occurs free in the sequent, pointing at that occurrence.
RuleRefusal CheckVariableNotFree(Byte variable, const Text<80>& sequent);
/// Shows a refusal of the rule step: the text on the message row, a beep, the cursor on the
/// place it points at in the drawn current sequent, and a key.
void ShowRuleRefusal(const RuleRefusal& refusal);

/// The key line of the menu, as written on the command row.
Text<80> MenuKeyLine();

}  // namespace rules
