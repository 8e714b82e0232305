#include "app/commands.hpp"

#include "app/program.hpp"
#include "app/proof_commands.hpp"
#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/screen.hpp"
#include "menu/apply.hpp"
#include "menu/menu.hpp"
#include "menu/parameters.hpp"
#include "menu/rule_table.hpp"
#include "rules/axioms.hpp"
#include "tasks/results_file.hpp"
#include "tasks/shortest_proof.hpp"
#include "tasks/status.hpp"
#include "tasks/work.hpp"
#include "tree/draw.hpp"
#include "tree/navigate.hpp"
#include "tree/node.hpp"
#include "ui/help.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace app {
namespace {

using base::Byte;
using base::Text;
using console::KeyPress;
using tasks::Work;
using tree::Proof;
using tree::ProofNode;
using namespace ui;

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

// The current node already has premises or is closed as an axiom.
bool AlreadyJustified(const ProofNode& node) {
  return node.premiseCount > 0 || rules::IsAxiomName(node.ruleName);
}

bool RefuseJustified() {
  if (!AlreadyJustified(*Proof.Current)) return false;
  ShowRefusal(Message(msg::kAlreadyJustified), Quietly());
  return true;
}

// One pass's prompt: the command line, the check of a finished proof against the shortest one,
// the blinking "proof complete" while the root is proved, and the command prompt.
void ShowPrompt() {
  WriteAt(CommandLineText(), 1, CommandRow, 80, kYellow, kBrown);
  console::GotoXY(1, MessageRow);
  if (Proof.Root && Proof.Root->proved) {
    tasks::ShortestProofCheck(*Proof.Root);
    console::GotoXY(1, MessageRow);
  }
  if (Proof.Root && Proof.Root->proved)
    WriteAt(Message(msg::kProofComplete), 0, 0, 0, kBlinkingBlue, kLightGrey);
  WriteAt(" " + Message(msg::kCommandPrompt), 0, 0, 0, kLightBlue, kBlack);
  console::ClrEol();
}

void RuleCommand() {
  if (RefuseJustified()) return;
  Proof.Current->shortestLength = 0;
  if (Work.UnprovableFlag) {
    // The only place where the error counter grows.
    ShowRefusal(Message(msg::kUnprovableInTree));
    ++Work.ErrorCount;
    // Saved at once: an error must not vanish when the window is closed after it.
    tasks::SaveResults();
    if (Work.ScoringActive) tasks::ShowScoreLine();
    return;
  }
  const menu::Teacher teacher = AskTeacher;
  bool ok = menu::ChooseRule(teacher);
  if (ok) {
    ClearRows(CommandRow, MessageRow, kBlack);
    ok = menu::AskRuleParameters(teacher);
  }
  if (ok) {
    ok = menu::ApplySelectedRule();
    if (ok) tasks::UpdateProofStatus(Proof.Root);
  }
  if (ok && Proof.Current->premiseCount > 0) Proof.Current = Proof.Current->premises[1];
  if (ok) tree::RedrawTree();
  // The rule area: all of it after a dialogue that wrote over it, else the highlighted rule.
  if (menu::Application.ruleAreaChanged) {
    ClearRows(RuleTableTop, RuleTableTop + RuleTableHeight - 1, kLightGrey);
    for (int position = 1; position <= menu::RuleCount(); ++position)
      menu::DrawRule(position, kLightGrey);
  } else if (menu::Application.selected > 0) {
    menu::DrawRule(menu::Application.selected, kLightGrey);
  }
  menu::Application.selected = 0;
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
  formula::NotAFormula fault;
  const bool axiom = rules::RecogniseAxiom(Proof.Current->text, Proof.arities, name, fault);
  StopIfNotAFormula(fault);
  if (axiom) {
    Proof.Current->ruleName = name;
    Proof.Current->proved = true;
    tasks::UpdateProofStatus(Proof.Root);
    tree::RedrawTree();
    return;
  }
  ShowRefusal(Message(msg::kNotAnAxiom) + " " + AxiomSchema());
}

void DeleteCommand() {
  // Any leaf closed as an axiom can be reopened, "A=" as well as "Ax".
  ProofNode& current = *Proof.Current;
  if (current.premiseCount == 0 && !rules::IsAxiomName(current.ruleName)) {
    Beep();
    return;
  }
  for (;;) {
    WriteAt(Message(msg::kDeleteQuestion), 1, MessageRow, 0, kLightBlue, kBlack);
    console::ClrEol();
    KeyPress k = ReadKeyPair();
    ClearRows(MessageRow, MessageRow, kBlack);
    Byte answer = UpCase(k.ch);
    if (answer == 'E' || answer == 'N') return;
    if (IsYes(answer)) break;
  }
  tree::DrawSubtree(current, Proof.CurrentX, Proof.CurrentY, true);
  const bool wasProved = current.proved;
  tree::ReopenNode(current);
  if (wasProved) {
    current.proved = false;
    tasks::UpdateProofStatus(Proof.Root);
    tree::RedrawTree();
  } else {
    tasks::UpdateProofStatus(Proof.Root);
    tree::CountNodes(Proof.Root);
  }
}

void WriteCommand() {
  if (Proof.Root->premiseCount == 0) {
    RefusalStyle unfilled = Quietly();
    unfilled.fill = false;
    ShowRefusal(Message(msg::kNothingToWrite), unfilled);
    return;
  }
  WriteProof();
}

}  // namespace

LoopEnd CommandLoop() {
  for (;;) {
    ShowPrompt();
    console::GotoXY(80, CommandRow);
    const KeyPress pressed = ReadKeyPair();
    const Byte key = UpCase(pressed.ch);
    ClearRows(MessageRow, MessageRow, kBlack);
    if (pressed.Extended()) {
      switch (pressed.scan) {
        case console::kScanUp:
        case console::kScanDown:
        case console::kScanLeft:
        case console::kScanRight:
          tree::MoveCursor(pressed.scan);
          break;
        default:
          break;  // other extended keys do nothing
      }
      continue;
    }
    switch (key) {
      case 'Q':
        if (IsYes(AskChoice(Message(msg::kQuitQuestion), kYesNo, 1, MessageRow, kLightBlue, kBlack)
                      .ch)) {
          tasks::SaveResults();
          return LoopEnd::Quit;
        }
        break;
      case 'N':
        if (IsYes(AskChoice(Message(msg::kAnotherTask), kYesNo, 1, MessageRow, kLightBlue, kBlack)
                      .ch)) {
          tasks::SaveResults();
          Work.TeacherHelpUsed = false;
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
        if (!RefuseJustified()) LinkProof();
        break;
      case 'A':
        AxiomCommand();
        break;
      case 'P':
        PrintProof();
        break;
      case 'T':
      case 'U':
        break;
      default:
        Beep();
    }
  }
}

}  // namespace app
