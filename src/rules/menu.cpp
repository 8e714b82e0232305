// The rule menu and the tests that decide whether the chosen rule fits the current sequent.
#include "rules/menu.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "formula/text_ops.hpp"
#include "rules/rule_table.hpp"
#include "rules/step_common.hpp"
#include "tree/node.hpp"
#include "ui/display.hpp"
#include "ui/help.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace rules {

// Runs the keyboard loop over the rule table and tests the highlighted rule against a sequent.
// ChooseRule keeps the highlight in Application.selected; Enter sends that rule, the current
// node's text and Application through CheckRuleFits to CheckRuleFitsSequent. A misfit comes back
// as a RuleRefusal value, which ShowRuleRefusal draws, so the test itself can run on other
// sequents without touching the screen. For quantifier rules the test also fills the variable, the
// scope and its position, which the parameter dialogue reads later, so it has to run first.
RuleApplication Application;

namespace {

using console::KeyPress;

constexpr int kMenuHelpPage = 6;
// The first row of the table holds positions 1 to 8, the second the rest.
constexpr int kFirstRowRules = 8;

void ShowInstruction() {
  ui::WriteAt(ui::Message(msg::kChooseRule), 1, ui::MessageRow, 80, ui::kLightBlue, ui::kBlack);
  console::GotoXY(80, ui::MessageRow);
}

void Highlight(int position) {
  DrawRule(position, ui::kGreen);
}
void Restore(int position) {
  DrawRule(position, ui::kLightGrey);
}

// ModusPonens, DoubleNegation and Equality fall to the default: their conclusions accept any
// succedent, so there is no connective to compare.
bool WorksOnSuccedent(RuleKind kind) {
  switch (kind) {
    case RuleKind::AndRight:
    case RuleKind::OrRightFirst:
    case RuleKind::OrRightSecond:
    case RuleKind::ImpliesRight:
    case RuleKind::NotRight:
    case RuleKind::ForAllRight:
    case RuleKind::ExistsRight:
      return true;
    default:
      return false;
  }
}

bool WorksOnLastAntecedentFormula(RuleKind kind) {
  return kind == RuleKind::AndLeft || kind == RuleKind::OrLeft || kind == RuleKind::ForAllLeft ||
         kind == RuleKind::ExistsLeft;
}

// The quantified variable and the scope A of the quantifier rules, from the current sequent.
void SetQuantifierFields(RuleKind kind, const Text<80>& sequent, RuleApplication& step) {
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  if (kind == RuleKind::ForAllRight || kind == RuleKind::ExistsRight) {
    const Text<80> succedent = formula::Succedent(sequent);
    int offset = 0;
    const Text<80> quantified = Stripped(succedent, offset);
    // Places 1 and 2 hold the quantifier and its variable only because the caller has already
    // matched the main connective.
    step.variable = quantified[2];
    step.formulaA = quantified.From(3);
    // For P├(ÅxQx) the turnstile is at 2 and one parenthesis is stripped, so the scope starts at 2
    // + 1 + 1 + 2 = 6, the Q.
    step.scopeStart = turnstile + 1 + offset + 2;
  } else if (kind == RuleKind::ForAllLeft || kind == RuleKind::ExistsLeft) {
    const Text<80> last = formula::LastAntecedentFormula(sequent);
    int offset = 0;
    const Text<80> quantified = Stripped(last, offset);
    step.variable = quantified[2];
    step.formulaA = quantified.From(3);
    step.formulaB = formula::Succedent(sequent);
    // The last formula ends just before the turnstile, so its start is found by counting back: in
    // ÅxPx├Q that is 5 - 4 = 1, and the scope starts at 3.
    step.scopeStart = turnstile - last.Length() + offset + 2;
  }
}

// The old position is redrawn before selected changes, or two rules would stay highlighted.
void MoveHighlight(int to) {
  Restore(Application.selected);
  Application.selected = to;
  Highlight(to);
}

}  // namespace

RuleRefusal Refusing(msg::Number message, const Text<80>& before, const Text<80>& after) {
  RuleRefusal r;
  r.message = message;
  r.text = before + ui::Message(message) + after;
  return r;
}

Text<80> MenuKeyLine() {
  Text<80> line(" <Esc>  Help  F10(Teacher)   ");
  for (Byte arrow : {cp437::kArrowRight, cp437::kArrowLeft, cp437::kArrowUp, cp437::kArrowDown}) {
    line.Append(arrow);
    line.Append("  ");
  }
  line.Append("<Enter>");
  return line;
}

bool ChooseRule() {
  Application.selected = 1;
  Highlight(1);
  ui::WriteAt(MenuKeyLine(), 1, ui::CommandRow, 80, ui::kYellow, ui::kBrown);
  ShowInstruction();
  for (;;) {
    // Drawing a rule leaves the cursor in the rule area; the menu waits at the message row.
    console::GotoXY(80, ui::MessageRow);
    KeyPress key = ui::ReadKeyPair();
    key.ch = ui::UpCase(key.ch);
    // Puts the instruction back on the message row, where a refusal may have been written.
    ShowInstruction();
    const int count = RuleCount();
    const int selected = Application.selected;
    if (!key.Extended()) {
      if (key.ch == console::kKeyEnter) {
        const RuleRefusal refusal = CheckRuleFits();
        if (!refusal.Refused()) return true;
        // The loop goes on with the same rule still highlighted.
        ShowRuleRefusal(refusal);
      } else if (key.ch == console::kKeyEsc) {
        return false;
      } else if (key.ch == 'H') {
        ui::HelpViewer(kMenuHelpPage);
      }
      continue;
    }
    switch (key.scan) {
      case console::kScanLeft:
        MoveHighlight(selected == 1 ? count : selected - 1);
        break;
      case console::kScanRight:
        MoveHighlight(selected == count ? 1 : selected + 1);
        break;
      case console::kScanUp:
        // Up and Down do not wrap, unlike Left and Right; Up in the first row does nothing.
        if (selected > kFirstRowRules) MoveHighlight(selected - kFirstRowRules);
        break;
      case console::kScanDown:
        // The second row may be shorter than the first: with 11 rules, Down from 5 would give 13
        // and stops at 11.
        if (selected <= kFirstRowRules) MoveHighlight(std::min(selected + kFirstRowRules, count));
        break;
      case console::kScanF10:
        // The built-in teacher's hint: which rule to apply next.
        Restore(selected);
        if (ui::Display.askTeacher) ui::Display.askTeacher(kHintRequest);
        // The selection does not survive a hint; the menu starts again at the first rule.
        Application.selected = 1;
        Highlight(1);
        break;
      default:
        break;
    }
  }
}

RuleRefusal CheckRuleFits() {
  return CheckRuleFitsSequent(KindAt(Application.selected), tree::Proof.Current->text, Application);
}

RuleRefusal CheckRuleFitsSequent(RuleKind kind, const Text<80>& sequent, RuleApplication& step) {
  const RuleSchema& schema = SchemaOfKind(kind);
  const Text<80> antecedent = formula::Antecedent(sequent);
  // Tested first because the later steps read the last antecedent formula; Weakening has no
  // connective to match but still needs a formula to drop.
  if ((WorksOnLastAntecedentFormula(kind) || kind == RuleKind::Weakening) && antecedent.Empty())
    return Refusing(msg::kAntecedentEmpty);
  if (WorksOnSuccedent(kind)) {
    // The expected connective is read from the rule's own conclusion, so one comparison serves all
    // these kinds.
    const Byte wanted = MainConnectiveOf(formula::Succedent(schema.text));
    if (MainConnectiveOf(formula::Succedent(sequent)) != wanted)
      return Refusing(msg::kSuccedentMismatch, {}, " " + Text<1>::Of(wanted));
  }
  if (WorksOnLastAntecedentFormula(kind)) {
    const Byte wanted = MainConnectiveOf(formula::LastAntecedentFormula(schema.text));
    if (MainConnectiveOf(formula::LastAntecedentFormula(sequent)) != wanted)
      return Refusing(msg::kAntecedentMismatch, {}, " " + Text<1>::Of(wanted));
  }
  // An antecedent equal to its own last formula holds just one, as in P├Q; P,P├Q passes, since P,P
  // differs from P.
  if (kind == RuleKind::Exchange &&
      (antecedent.Empty() || antecedent == formula::LastAntecedentFormula(sequent)))
    return Refusing(msg::kTooFewForExchange);
  SetQuantifierFields(kind, sequent, step);
  // This reads step.variable, so it must follow SetQuantifierFields. The whole conclusion is
  // searched: Px├ÅxPx is refused at place 2, while the bound x on the right does not count.
  if (kind == RuleKind::ForAllRight || kind == RuleKind::ExistsLeft)
    return CheckVariableNotFree(step.variable, sequent);
  return {};
}

RuleRefusal CheckVariableNotFree(Byte variable, const Text<80>& sequent) {
  // Stops at the first free occurrence, which becomes the place the cursor points at.
  for (int i = 1; i <= sequent.Length(); ++i) {
    if (sequent[i] != variable ||
        formula::OccurrenceKind(sequent, i, variable) != formula::Occurrence::Free)
      continue;
    RuleRefusal r = Refusing(msg::kVariableFree, Text<1>::Of(variable) + " ");
    r.position = i;
    return r;
  }
  return {};
}

void ShowRuleRefusal(const RuleRefusal& refusal) {
  ui::RefusalStyle style;
  if (refusal.position > 0) {
    // Positions count from 1, so position 1 falls on CurrentX itself; position 0 leaves the
    // default cursor of the style.
    style.cursorX = tree::Proof.CurrentX + refusal.position - 1;
    style.cursorY = tree::Proof.CurrentY;
  }
  ui::ShowRefusal(refusal.text, style);
}

}  // namespace rules
