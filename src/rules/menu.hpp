// The rule menu: the student moves a highlight over the rule table and chooses the rule to apply
// to the current sequent; the choice is tested against the sequent before it is accepted. Also
// the working state of one rule step, which the menu starts and the rule application completes.
#pragma once

#include "console/text.hpp"

namespace rules {

using console::Byte;
using console::Text;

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

/// The rule step in progress.
extern RuleApplication Application;

/// Runs the rule menu on the current node. True when a rule was chosen with Enter and fits the
/// current sequent; the selected position then names it. False after Esc.
bool ChooseRule();
/// Tests the selected rule against the current sequent; on a refusal the reason is shown, a key
/// is awaited and ok is cleared. Sets the quantifier fields for the quantifier rules.
void CheckRuleFits(bool& ok);
/// Clears ok when the variable occurs free in the sequent; the refusal shows the variable and
/// puts the cursor on that occurrence in the drawn current sequent.
void CheckVariableNotFree(Byte variable, const Text<80>& sequent, bool& ok);

/// The key line of the menu, as written on the command row.
Text<80> MenuKeyLine();

/// Back to the state of a fresh start: no rule step in progress.
void ResetRuleApplicationState();

}  // namespace rules
