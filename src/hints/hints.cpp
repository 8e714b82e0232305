#include "hints/hints.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include "base/message_numbers.hpp"
#include "console/backend.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "reasoning/prover.hpp"
#include "rules/definitions.hpp"
#include "tree/node.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace hints {

using base::Text;
using reasoning::FormulaRuleOf;
using reasoning::ProverMode;
using reasoning::ProverNotice;
using reasoning::ProverRequest;

namespace {

using Clock = std::chrono::steady_clock;

// While a search runs the keyboard is looked at no more often than this: soon enough for Esc
// and a closed window to end it at once, seldom enough to cost the search nothing.
constexpr auto kLookInterval = std::chrono::milliseconds(20);

// An answer on the message row: column 1, 80 columns wide.
void ShowAnswer(const Text<80>& text) {
  ui::WriteAt(text, 1, ui::MessageRow, 80, ui::kLightBlue, ui::kBlack);
}

void ShowWorking(const ui::MessageTable& messages) {
  ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
  ui::WriteAt(messages[msg::kProverWorking], 1, ui::MessageRow, 0, ui::kLightBlue, ui::kBlack);
}

// What one request shows while its search runs, and its looks at the keyboard.
struct Watch {
  const ui::MessageTable& messages;
  bool premiseTooLongShown = false;
  bool beeped = false;
  bool looked = false;
  Clock::time_point lastLook;

  // A long search can meet the same thing many thousands of times: it is shown once a request.
  void Notice(ProverNotice notice) {
    if (notice == ProverNotice::PremiseTooLong) {
      if (premiseTooLongShown) return;
      premiseTooLongShown = true;
      ui::ShowRefusal(messages[msg::kPremiseTooLong]);
      ShowWorking(messages);
      return;
    }
    if (beeped) return;
    beeped = true;
    ui::Beep();
  }

  bool StopRequested() {
    const Clock::time_point now = Clock::now();
    if (looked && now - lastLook < kLookInterval) return false;
    looked = true;
    lastLook = now;
    console::Backend& console = console::ActiveBackend();
    // Only a search that runs a while gets here: its working message goes to the terminal now,
    // and a short one never flickers it.
    console.Refresh();
    return console.TakeWaitingKey(console::OrdinaryKey(console::kKeyEsc));
  }
};

// The parameter a rule of the answer needs, as it is typed: the formula of "»-" and "├¬", the
// term of Å├ and ├É, the formula A[a] and the terms a and b of R=; empty for the other rules.
Text<80> ParameterText(const ui::MessageTable& messages, const ProverAnswer& answer,
                       const Text<2>& rule) {
  using rules::RuleKind;
  auto is = [&rule](RuleKind kind) { return rule == rules::Definition(kind).name; };
  const std::string formula = " " + answer.parameterFormula.Str();
  const std::string term(1, static_cast<char>(answer.term));
  if (is(RuleKind::NotRight)) return messages[msg::kFormulaForNotRight] + formula;
  if (is(RuleKind::ModusPonens)) return messages[msg::kFormulaForModusPonens] + formula;
  if (is(RuleKind::ForAllLeft)) return messages[msg::kTermForForAllLeft] + " " + term;
  if (is(RuleKind::ExistsRight)) return messages[msg::kTermForExistsRight] + " " + term;
  if (is(RuleKind::Equality))
    return messages[msg::kFormulaForEquality] + formula +
           "  a=" + std::string(1, static_cast<char>(answer.termA)) +
           "  b=" + std::string(1, static_cast<char>(answer.termB));
  return {};
}

void KeepLength(tree::ProofNode& node, const ProverAnswer& answer, ProverMode mode) {
  switch (answer.outcome) {
    case ProverOutcome::ProofFound:
      node.shortestLength = static_cast<std::uint16_t>(
          std::clamp(answer.length, 1, static_cast<int>(tree::kLengthNotFound) - 1));
      break;
    case ProverOutcome::AnsweredEarly:
      break;  // the first step is known, the length is not
    case ProverOutcome::Stopped:
      // A hint stopped with Esc may be asked for again; the check of a finished proof must not
      // search again on every key.
      if (mode == ProverMode::kLength) node.shortestLength = tree::kLengthNotFound;
      break;
    case ProverOutcome::NoProof:
    case ProverOutcome::GaveUp:
    case ProverOutcome::NotPropositional:
      node.shortestLength = tree::kLengthNotFound;
      break;
  }
}

}  // namespace

ProverOutcome AskProver(const HintContext& context, tree::ProofNode& node, ProverMode mode) {
  const ui::MessageTable& messages = context.messages;
  ShowWorking(messages);
  Watch watch{messages, false, false, false, {}};
  ProverRequest request;
  request.sequent = node.text;
  request.arities = context.arities;
  request.level = context.level;
  request.mode = mode;
  request.nodeBudget = context.limits.nodeBudget;
  request.search = context.limits.search;
  request.shortestBudget = context.limits.search == reasoning::ProverSearch::kShortest
                               ? context.limits.exactBudget
                               : context.limits.completionBudget;
  request.timeLimit = context.limits.timeLimit;
  request.memory = context.memory;
  request.notice = [&watch](ProverNotice notice) { watch.Notice(notice); };
  request.stopRequested = [&watch] { return watch.StopRequested(); };
  const ProverAnswer answer = reasoning::RunProverRequest(request);
  if (mode == ProverMode::kHint || mode == ProverMode::kLength) KeepLength(node, answer, mode);
  ShowProverAnswer(messages, answer, mode);
  return answer.outcome;
}

void ShowProverAnswer(const ui::MessageTable& messages, const ProverAnswer& answer,
                      ProverMode mode) {
  const bool noAnswer =
      answer.outcome == ProverOutcome::GaveUp || answer.outcome == ProverOutcome::Stopped;
  if (mode == ProverMode::kLength) {
    // A length is not shown; a search that ended without one says so, and waits for a key, since
    // what comes next would cover it at once.
    ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
    if (noAnswer) ui::ShowRefusal(messages[msg::kProverGaveUp], ui::Quietly());
    return;
  }
  if (answer.outcome == ProverOutcome::NotPropositional) {
    ShowAnswer(messages[msg::kProverCannotAnswer]);
    return;
  }
  if (noAnswer) {
    ShowAnswer(messages[msg::kProverGaveUp]);
    return;
  }
  if (answer.firstOrder && answer.refuted) {
    ShowAnswer(messages[msg::kFalseInSmallModel]);
    return;
  }
  if (answer.hintRule == "**") {
    // A first-order sequent that is not refuted but has no proof among the search's steps.
    ShowAnswer(messages[answer.firstOrder ? msg::kProverCannotAnswer : msg::kNoRuleFound]);
    return;
  }
  if (answer.hintRule == "Ax") {
    ShowAnswer(messages[msg::kIsAnAxiom]);
    return;
  }
  const Text<2> rule = reasoning::ShownRuleName(answer.hintRule);
  // The two rules named "├v" are told apart by the disjunct they keep.
  std::string shown = " " + rule.Str();
  if (!answer.disjunct.Empty())
    shown += " " + messages[msg::kWithDisjunct].Str() + " " + answer.disjunct.Str();
  const Text<80> named(shown);
  const Text<80> nextRule = messages[msg::kApplyRule] + named;
  if (mode == ProverMode::kHint) {
    ShowAnswer(nextRule);
  } else if (mode == ProverMode::kLongerProof) {
    const Text<80> line =
        messages[msg::kShortestBeginsWith] + named + ParameterText(messages, answer, rule);
    ui::WriteAt(line, 1, ui::MessageRow, 0, ui::kLightBlue, ui::kBlack);
    if (console::WhereY() == ui::MessageRow) console::ClrEol();
  } else if (FormulaRuleOf(mode) != rules::RuleKind::None) {
    // The parameter goes with the rule whose parameter is typed; when the proof found begins
    // with another rule (a contradiction closed by "¬-" or "├¬", or "¬-" before "├¬"), there is
    // no such parameter and that rule is named instead.
    if (rule == rules::Definition(FormulaRuleOf(mode)).name) {
      ShowAnswer(ParameterText(messages, answer, rule));
    } else {
      ShowAnswer(nextRule);
    }
  } else {
    // The formula of another rule: nothing to say, and nothing is working any more.
    ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
  }
}

}  // namespace hints
