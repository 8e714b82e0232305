#include "shell/commands.hpp"

#include <string>

#include "console/cp437.hpp"
#include "console/screen.hpp"
#include "shell/globals.hpp"
#include "shell/help.hpp"
#include "shell/messages.hpp"
#include "shell/writer.hpp"

namespace shell {
namespace {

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

const Text<80> kYesNo("JYEN");

bool IsYes(Byte c) { return c == 'J' || c == 'Y'; }

void ShowPrompt() {
  WriteAt(CommandLineText(), 1, CommandRow, 80, kYellow, kBrown);
  console::GotoXY(1, MessageRow);
  WriteAt(" " + Message(3), 0, 0, 0, kLightBlue, kBlack);
  console::ClrEol();
}

}  // namespace

LoopEnd CommandLoop() {
  for (;;) {
    ShowPrompt();
    console::GotoXY(80, CommandRow);
    LastKey = ReadKeyPair();
    Byte key = UpCase(LastKey.ch);
    ClearRows(MessageRow, MessageRow, kBlack);
    if (LastKey.Extended()) continue;
    switch (key) {
      case 'Q':
        if (IsYes(AskChoice(Message(7), kYesNo, 1, MessageRow, kLightBlue, kBlack).ch)) return LoopEnd::Quit;
        break;
      case 'H':
        HelpViewer(5);
        break;
      case 'N':
        if (IsYes(AskChoice(Message(2), kYesNo, 1, MessageRow, kLightBlue, kBlack).ch)) return LoopEnd::NewTask;
        break;
      case 'R':
      case 'A':
      case 'D':
      case 'L':
      case 'W':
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
