#include "shell/commands.hpp"

#include "console/cp437.hpp"
#include "console/screen.hpp"
#include "rules/apply.hpp"
#include "rules/axioms.hpp"
#include "rules/menu.hpp"
#include "rules/rule_table.hpp"
#include "shell/globals.hpp"
#include "shell/help.hpp"
#include "shell/messages.hpp"
#include "shell/writer.hpp"
#include "tasks/results_file.hpp"
#include "tasks/status.hpp"
#include "tasks/task_list.hpp"
#include "tree/draw.hpp"
#include "tree/navigate.hpp"
#include "tree/node.hpp"

namespace shell {
namespace {

const Text<80> kYesNo("JYEN");

// " Quit  Help  ", the four arrows two blanks apart, then the other commands: 72 columns.
Text<80> CommandLineText() {
  Text<80> line(" Quit  Help  ");
  const Byte arrows[] = {cp437::kArrowUp, cp437::kArrowRight, cp437::kArrowDown, cp437::kArrowLeft};
  for (int i = 0; i < 4; ++i) {
    line.Append(arrows[i]);
    if (i < 3) line.Append("  ");
  }
  line.Append(" Rule  Axiom  Delpr  Linkpr  Writepr  Print  New ");
  return line;
}

bool IsYes(Byte c) {
  return c == 'J' || c == 'Y';
}

// A message at column 1 of the message row, light blue on black.
void ShowMessage(const Text<80>& text, int width) {
  WriteAt(text, 1, MessageRow, width, kLightBlue, kBlack);
}

void WaitForKey() {
  WaitKey = ReadKeyPair();
}

// The current node already has premises or is closed as an axiom.
bool AlreadyJustified(const tree::ProofNode& node) {
  return node.premiseCount > 0 || node.ruleName.First() == 'A';
}

bool RefuseJustified() {
  if (!AlreadyJustified(*Current)) return false;
  ShowMessage(Message(4), 80);
  WaitForKey();
  return true;
}

// One pass's prompt: the command line, the blinking "proof complete" while the root is proved,
// and the command prompt.
void ShowPrompt() {
  WriteAt(CommandLineText(), 1, CommandRow, 80, kYellow, kBrown);
  console::GotoXY(1, MessageRow);
  if (Root && Root->proved) WriteAt(Message(10), 0, 0, 0, kBlinkingBlue, kLightGrey);
  WriteAt(" " + Message(3), 0, 0, 0, kLightBlue, kBlack);
  console::ClrEol();
}

void RuleCommand() {
  if (RefuseJustified()) return;
  Current->shortestLength = 0;
  if (UnprovableFlag) {
    // The only place where the error counter grows.
    ShowMessage(Message(60), 80);
    Beep();
    WaitForKey();
    ++ErrorCount;
    if (tasks::ScoringActive) tasks::ShowScoreLine();
    return;
  }
  bool ok = rules::ChooseRule();
  if (ok) {
    ClearRows(CommandRow, MessageRow, kBlack);
    ok = rules::AskRuleParameters();
  }
  if (ok) ok = rules::ApplySelectedRule();
  if (ok && Current->premiseCount > 0) Current = Current->premises[1];
  if (ok) tree::RedrawTree();
  // The rule area: all of it after a dialogue that wrote over it, else the highlighted rule.
  if (rules::Application.ruleAreaChanged) {
    ClearRows(RuleTableTop, RuleTableTop + RuleTableHeight - 1, kLightGrey);
    for (int position = 1; position <= rules::RuleCount(); ++position)
      rules::DrawRule(position, kLightGrey);
  } else if (rules::Application.selected > 0) {
    rules::DrawRule(rules::Application.selected, kLightGrey);
  }
  rules::Application.selected = 0;
}

// The axiom schema in the notation: the context, ",A,", the second context, the turnstile, "A".
Text<80> AxiomSchema() {
  Text<80> schema = Text<80>::Of(cp437::kGamma);
  schema.Append(",A,");
  schema.Append(cp437::kDelta);
  schema.Append(cp437::kTurnstile);
  schema.Append('A');
  return schema;
}

void AxiomCommand() {
  if (RefuseJustified()) return;
  Text<2> name;
  if (rules::RecogniseAxiom(Current->text, name)) {
    Current->ruleName = name;
    Current->proved = true;
    tasks::UpdateProofStatus(Root);
    tree::RedrawTree();
    return;
  }
  ShowMessage(Message(37) + " " + AxiomSchema(), 80);
  Beep();
  WaitForKey();
}

void DeleteCommand() {
  // Any leaf closed as an axiom can be reopened, "A=" as well as "Ax".
  if (Current->premiseCount == 0 && Current->ruleName.First() != 'A') {
    Beep();
    return;
  }
  for (;;) {
    ShowMessage(Message(5), 0);
    console::ClrEol();
    KeyPress k = ReadKeyPair();
    ClearRows(MessageRow, MessageRow, kBlack);
    Byte answer = UpCase(k.ch);
    if (answer == 'E' || answer == 'N') return;
    if (IsYes(answer)) break;
  }
  tree::DrawSubtree(*Current, CurrentX, CurrentY, true);
  bool wasProved = Current->proved;
  tree::ReopenNode(*Current);
  if (wasProved) {
    Current->proved = false;
    tasks::UpdateProofStatus(Root);
    tree::RedrawTree();
  } else {
    tasks::UpdateProofStatus(Root);
    tree::CountNodes(Root);
  }
}

void WriteCommand() {
  if (Root->premiseCount == 0) {
    ShowMessage(Message(6), 0);
    console::ClrEol();
    WaitForKey();
  }
}

}  // namespace

LoopEnd CommandLoop() {
  for (;;) {
    ShowPrompt();
    console::GotoXY(80, CommandRow);
    LastKey = ReadKeyPair();
    Byte key = UpCase(LastKey.ch);
    ClearRows(MessageRow, MessageRow, kBlack);
    if (LastKey.Extended()) {
      switch (LastKey.scan) {
        case console::kScanUp:
        case console::kScanDown:
        case console::kScanLeft:
        case console::kScanRight:
          tree::MoveCursor(LastKey.scan);
          break;
        default:
          break;  // other extended keys do nothing
      }
      continue;
    }
    switch (key) {
      case 'Q':
        if (IsYes(AskChoice(Message(7), kYesNo, 1, MessageRow, kLightBlue, kBlack).ch)) {
          tasks::SaveResults();
          return LoopEnd::Quit;
        }
        break;
      case 'N':
        if (IsYes(AskChoice(Message(2), kYesNo, 1, MessageRow, kLightBlue, kBlack).ch)) {
          tasks::SaveResults();
          TeacherHelpUsed = false;
          return LoopEnd::NewTask;
        }
        break;
      case 'H':
        HelpViewer(5);
        break;
      case 'R':
        RuleCommand();
        break;
      case 'D':
        DeleteCommand();
        break;
      case 'W':
        WriteCommand();
        break;
      case 'L':
        RefuseJustified();
        break;
      case 'A':
        AxiomCommand();
        break;
      case 'P':
      case 'T':
      case 'U':
        break;
      default:
        Beep();
    }
  }
}

}  // namespace shell
