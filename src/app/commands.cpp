#include "app/commands.hpp"

#include "app/program.hpp"
#include "app/proof_commands.hpp"
#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "menu/apply.hpp"
#include "menu/menu.hpp"
#include "menu/parameters.hpp"
#include "menu/rule_table.hpp"
#include "reasoning/truth_table.hpp"
#include "rules/axioms.hpp"
#include "tasks/changes.hpp"
#include "tasks/kept_trees.hpp"
#include "tasks/results_file.hpp"
#include "tasks/shortest_proof.hpp"
#include "tasks/status.hpp"
#include "tree/draw.hpp"
#include "tree/navigate.hpp"
#include "tree/node.hpp"
#include "ui/help.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace app {
namespace {

using base::Byte;
using base::Text;
using console::KeyPress;
using session::Session;
using tree::ProofNode;
using namespace ui;

const Text<80> kYesNo("JYEN");
// Redoes what Backspace undid, as Ctrl+Y does in many editors. In the command loop it is no
// answer to a question: every question reads its own key.
constexpr Byte kRedoKey = 'Y';

// " Quit  Help  ", the four arrows two blanks apart, then the other commands (72 columns), and
// Backspace's undo in the room left up to column 79 (questions written over the line leave
// column 80 as it is). The help page names the redo key and Tab.
Text<80> CommandLineText() {
  Text<80> line(" Quit  Help  ");
  const Byte arrows[] = {cp437::kArrowUp, cp437::kArrowRight, cp437::kArrowDown, cp437::kArrowLeft};
  for (int i = 0; i < 4; ++i) {
    line.Append(arrows[i]);
    if (i < 3) line.Append("  ");
  }
  line.Append(" Rule  Axiom  Delpr  Linkpr  Writepr  Print  New ");
  line.Append("BS Undo");
  return line;
}

bool IsYes(Byte c) {
  return c == 'J' || c == 'Y';
}

// The current node already has premises or is closed as an axiom.
bool AlreadyJustified(const ProofNode& node) {
  return node.premiseCount > 0 || rules::IsAxiomName(node.ruleName);
}

bool RefuseJustified(Session& session) {
  if (!AlreadyJustified(*session.proof.Current)) return false;
  ShowRefusal(session.texts.Message(msg::kAlreadyJustified), Quietly());
  return true;
}

// One pass's prompt: the command line, the check of a finished proof against the shortest one,
// the blinking "proof complete" while the root is proved, and the command prompt (or a notice).
void ShowPrompt(Session& session) {
  const tree::ProofState& proof = session.proof;
  WriteAt(CommandLineText(), 1, CommandRow, 80, kYellow, kBrown);
  // A notice of the last command takes the prompt's place for one key; the check of a finished
  // proof waits until the next pass, so that its question does not hide the notice.
  if (!session.notice.Empty()) {
    WriteAt(session.notice, 1, MessageRow, 80, kLightBlue, kBlack);
    session.notice = Text<80>();
    return;
  }
  console::GotoXY(1, MessageRow);
  if (proof.Root && proof.Root->proved) {
    tasks::ShortestProofCheck(session, *proof.Root);
    console::GotoXY(1, MessageRow);
  }
  if (proof.Root && proof.Root->proved)
    WriteAt(session.texts.Message(msg::kProofComplete), 0, 0, 0, kBlinkingBlue, kLightGrey);
  WriteAt(" " + session.texts.Message(msg::kCommandPrompt), 0, 0, 0, kLightBlue, kBlack);
  console::ClrEol();
}

// The letters' values after a text, "A=1 B=0", as many as fit in 80 columns.
Text<80> WithAssignment(Text<80> text, const reasoning::Assignment& assignment) {
  for (int i = 1; i <= assignment.letters.Length() && text.Length() + 4 <= 80; ++i) {
    text.Append(' ');
    text.Append(assignment.letters[i]);
    text.Append('=');
    text.Append(assignment.values[i]);
  }
  return text;
}

// Message 60: the first sequent that is not valid becomes current, and the values of its letters
// that make it false follow the message.
void ShowUnprovable(Session& session) {
  tree::ProofState& proof = session.proof;
  Text<80> text = session.texts.Message(msg::kUnprovableInTree);
  if (ProofNode* invalid = tasks::FirstInvalidNode(proof.Root)) {
    if (invalid != proof.Current) tree::MakeCurrent(proof, *invalid);
    reasoning::Assignment falsifying;
    if (reasoning::FirstFalsifyingAssignment(invalid->text, falsifying))
      text = WithAssignment(text, falsifying);
  }
  ShowRefusal(text);
}

void RuleCommand(Session& session) {
  tree::ProofState& proof = session.proof;
  session::WorkState& work = session.work;
  if (RefuseJustified(session)) return;
  const Text<40> place = proof.Current->path;
  proof.Current->shortestLength = 0;
  if (work.UnprovableFlag) {
    // The only place where the error counter grows.
    ShowUnprovable(session);
    ++work.ErrorCount;
    // Saved at once: an error must not vanish when the window is closed after it.
    tasks::SaveResults(work);
    if (work.ScoringActive) tasks::ShowScoreLine(work);
    return;
  }
  menu::RuleStep step{session.texts, session.rules, proof,
                      [&session](reasoning::ProverMode mode) { AskTeacher(session, mode); },
                      session.application};
  bool ok = menu::ChooseRule(step);
  if (ok) {
    ClearRows(CommandRow, MessageRow, kBlack);
    ok = menu::AskRuleParameters(step);
  }
  if (ok) {
    ok = menu::ApplySelectedRule(step);
    if (ok) tasks::UpdateProofStatus(session, proof.Root);
  }
  if (ok && proof.Current->premiseCount > 0) proof.Current = proof.Current->premises[1];
  if (ok) {
    tree::RedrawTree(proof);
    tasks::TreeChanged(session, place);
  }
  // The rule area: all of it after a dialogue that wrote over it, else the highlighted rule.
  menu::RuleApplication& state = session.application;
  if (state.ruleAreaChanged)
    menu::DrawRuleTable(session.rules);
  else if (state.selected > 0)
    menu::DrawRule(session.rules, state.selected, kLightGrey);
  state.selected = 0;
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

void AxiomCommand(Session& session) {
  tree::ProofState& proof = session.proof;
  if (RefuseJustified(session)) return;
  Text<2> name;
  formula::NotAFormula fault;
  const bool axiom = rules::RecogniseAxiom(proof.Current->text, proof.arities, name, fault);
  StopIfNotAFormula(fault);
  if (axiom) {
    proof.Current->ruleName = name;
    proof.Current->proved = true;
    tasks::UpdateProofStatus(session, proof.Root);
    tree::RedrawTree(proof);
    tasks::TreeChanged(session, proof.Current->path);
    return;
  }
  ShowRefusal(session.texts.Message(msg::kNotAnAxiom) + " " + AxiomSchema());
}

void DeleteCommand(Session& session) {
  tree::ProofState& proof = session.proof;
  // Any leaf closed as an axiom can be reopened, "A=" as well as "Ax".
  ProofNode& current = *proof.Current;
  if (current.premiseCount == 0 && !rules::IsAxiomName(current.ruleName)) {
    Beep();
    return;
  }
  for (;;) {
    WriteAt(session.texts.Message(msg::kDeleteQuestion), 1, MessageRow, 0, kLightBlue, kBlack);
    console::ClrEol();
    KeyPress k = ReadKeyPair();
    ClearRows(MessageRow, MessageRow, kBlack);
    Byte answer = UpCase(k.ch);
    if (answer == 'E' || answer == 'N') return;
    if (IsYes(answer)) break;
  }
  tree::DrawSubtree(proof, current, proof.CurrentX, proof.CurrentY, true);
  const bool wasProved = current.proved;
  tree::ReopenNode(current);
  if (wasProved) {
    current.proved = false;
    tasks::UpdateProofStatus(session, proof.Root);
    tree::RedrawTree(proof);
  } else {
    tasks::UpdateProofStatus(session, proof.Root);
    tree::CountNodes(proof, proof.Root);
  }
  tasks::TreeChanged(session, current.path);
}

// Tab: the next open sequent in reading order becomes current; a beep when none is open.
void NextOpenCommand(Session& session) {
  tree::ProofState& proof = session.proof;
  ProofNode* next = tree::NextOpenSequent(proof.Root, proof.Current);
  if (!next) {
    Beep();
    return;
  }
  if (next != proof.Current) tree::MakeCurrent(proof, *next);
}

void WriteCommand(Session& session) {
  if (session.proof.Root->premiseCount == 0) {
    RefusalStyle unfilled = Quietly();
    unfilled.fill = false;
    ShowRefusal(session.texts.Message(msg::kNothingToWrite), unfilled);
    return;
  }
  WriteProof(session);
}

}  // namespace

LoopEnd CommandLoop(Session& session) {
  for (;;) {
    ShowPrompt(session);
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
          tree::MoveCursor(session.proof, pressed.scan);
          break;
        default:
          break;  // other extended keys do nothing
      }
      continue;
    }
    switch (key) {
      case 'Q':
        if (IsYes(AskChoice(session.texts.Message(tasks::TreeIsKept(session) ? msg::kQuitKeepingTree
                                                                             : msg::kQuitQuestion),
                            kYesNo, 1, MessageRow, kLightBlue, kBlack)
                      .ch)) {
          tasks::SaveResults(session.work);
          return LoopEnd::Quit;
        }
        break;
      case 'N':
        if (IsYes(AskChoice(session.texts.Message(msg::kAnotherTask), kYesNo, 1, MessageRow,
                            kLightBlue, kBlack)
                      .ch)) {
          tasks::SaveResults(session.work);
          session.work.TeacherHelpUsed = false;
          return LoopEnd::NewTask;
        }
        break;
      case 'H':
        HelpViewer(session.texts.help, 5, [&session] { tree::RedrawTree(session.proof); });
        break;
      case 'R':
        RuleCommand(session);
        break;
      case 'D':
        DeleteCommand(session);
        break;
      case 'W':
        WriteCommand(session);
        break;
      case 'L':
        if (!RefuseJustified(session)) LinkProof(session);
        break;
      case 'A':
        AxiomCommand(session);
        break;
      case 'P':
        PrintProof(session);
        break;
      case console::kKeyBackspace:
        if (!tasks::UndoChange(session)) Beep();
        break;
      case kRedoKey:
        if (!tasks::RedoChange(session)) Beep();
        break;
      case console::kKeyTab:
        NextOpenCommand(session);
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
