#include "app/proof_commands.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/backend.hpp"
#include "console/files.hpp"
#include "console/line_input.hpp"
#include "console/printer.hpp"
#include "console/screen.hpp"
#include "menu/rule_table.hpp"
#include "tasks/printing.hpp"
#include "tasks/proof_file.hpp"
#include "tasks/status.hpp"
#include "tree/draw.hpp"
#include "tree/node.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace app {
namespace {

using base::Byte;
using base::Text;
using tasks::FileNameStatus;
using tasks::TypedFileName;
using tree::Proof;
using namespace ui;

// The blanks that follow a name prompt, where the name is typed, before the extension.
constexpr int kProofWriteBlanks = 9;
constexpr int kProofLinkBlanks = 10;
constexpr int kPrintFileBlanks = 10;

// A file name prompt on a row: the prompt, blanks for the name, the extension, the cursor right
// after the prompt. Asked again while nothing but blanks is typed; empty when the student gives
// the dialogue up with Esc.
std::optional<TypedFileName> AskFileName(msg::Number prompt, int blanks, std::string_view extension,
                                         int row, int maxLength,
                                         TypedFileName (*nameOf)(std::string_view)) {
  for (;;) {
    const Text<80>& text = Message(prompt);
    WriteAt(text + std::string(static_cast<size_t>(blanks), ' ') + extension, 1, row, 80,
            kLightBlue, kBlack);
    // A long prompt of a teacher's own message file still leaves room for the name.
    console::GotoXY(std::min(text.Length() + 1, 80 - maxLength), row);
    const console::LineRead typed = console::ReadLineOrEscape(maxLength);
    if (typed.escaped) return std::nullopt;
    TypedFileName name = nameOf(typed.text);
    if (name.status != FileNameStatus::kEmpty) return name;
  }
}

enum class Place { kFree, kFile, kFolder };

// What the program's folder holds under a name. Anything but a folder counts as a file, also one
// that cannot be read, so that it is never replaced without asking.
Place WhatIsAt(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path path = console::PathOf(name);
  if (std::filesystem::is_directory(path, ec)) return Place::kFolder;
  return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found
             ? Place::kFree
             : Place::kFile;
}

void ShowCannotOpen() {
  ShowRefusal(Message(msg::kCannotOpen), Quietly());
}

// A message that waits for a key, without a beep.
void ShowDone(msg::Number message, const std::string& name) {
  ShowRefusal(Message(message) + " " + name, Quietly());
}

// Message 22 until the student answers Y or N (only these answer it); true for Y.
bool OverwriteAgreed() {
  for (;;) {
    WriteAt(Message(msg::kOverwriteQuestion), 1, MessageRow, 0, kLightBlue, kBlack);
    console::ClrEol();
    const Byte answer = UpCase(ReadKeyPair().ch);
    if (answer == 'Y') return true;
    if (answer == 'N') return false;
  }
}

// The file a typed name finds in the program's folder: the name as typed, or else the one file
// whose name differs from it only in case; a new file keeps the name as typed. Empty, with the
// reason shown, for a refused name or one that several files match.
std::optional<std::string> FileOfName(const TypedFileName& typed) {
  if (typed.status != FileNameStatus::kOk) {
    ShowCannotOpen();
    return std::nullopt;
  }
  const console::FoundName found = console::FindFileName(typed.name);
  if (found.match == console::NameMatch::kSeveral) {
    Text<80> text = Message(msg::kSeveralInOtherCase);
    for (const std::string& name : found.several) text += " " + name;
    ShowRefusal(text, Quietly());
    return std::nullopt;
  }
  return found.name;
}

// The name of a file to write, once the student has agreed to replace what is there: empty when
// the dialogue was given up, the name refused, or the old file kept.
std::optional<std::string> NameToWrite(const std::optional<TypedFileName>& typed) {
  if (!typed) return std::nullopt;
  const std::optional<std::string> name = FileOfName(*typed);
  if (!name) return std::nullopt;
  if (WhatIsAt(*name) == Place::kFolder) {
    ShowCannotOpen();
    return std::nullopt;
  }
  if (WhatIsAt(*name) == Place::kFile && !OverwriteAgreed()) return std::nullopt;
  return name;
}

// Esc gives up; any other key asks the printer again.
bool PrinterReadyOrGivenUp() {
  while (!console::PrinterReady()) {
    WriteAt(Message(msg::kPrinterNotReady), 1, MessageRow, 0, kLightBlue, kBlack);
    console::ClrEol();
    Beep();
    const KeyPress k = ReadKeyPair();
    if (!k.Extended() && k.ch == console::kKeyEsc) return false;
  }
  return true;
}

void PrintOnPrinter() {
  if (!PrinterReadyOrGivenUp()) return;
  // The spooler may take a while to take the job.
  WriteAt(Message(msg::kPrinting), 1, MessageRow, 80, kLightBlue, kBlack);
  console::ActiveBackend().Refresh();
  const console::PrintJobResult job = tasks::PrintToPrinter(*Proof.Root);
  if (!job.ok) {
    ShowRefusal(Message(msg::kPrinterRefused) + " " + cp437::FromUtf8(job.reason));
    return;
  }
  ShowRefusal(Message(msg::kPrinted), Quietly());
}

void PrintIntoFile() {
  const std::optional<std::string> name =
      NameToWrite(AskFileName(msg::kPrintFileName, kPrintFileBlanks, tasks::kPrintExtension,
                              MessageRow, tasks::kPrintNameLength, tasks::PrintFileName));
  if (!name) return;
  tasks::PrintToFile(*Proof.Root, *name);
  ShowDone(msg::kPrintWritten, *name);
}

}  // namespace

void WriteProof() {
  const std::optional<std::string> name =
      NameToWrite(AskFileName(msg::kProofFileToWrite, kProofWriteBlanks, tasks::kProofExtension,
                              CommandRow, tasks::kProofNameLength, tasks::ProofFileName));
  if (!name) return;
  tasks::WriteProofFile(*name, *Proof.Root);
  ShowDone(msg::kProofWritten, *name);
}

void LinkProof() {
  const std::optional<TypedFileName> typed =
      AskFileName(msg::kProofFileToLink, kProofLinkBlanks, tasks::kProofExtension, CommandRow,
                  tasks::kProofNameLength, tasks::ProofFileName);
  if (!typed) return;
  const std::optional<std::string> name = FileOfName(*typed);
  if (!name) return;
  std::string bytes;
  if (!console::ReadWholeFile(*name, bytes)) {
    ShowCannotOpen();
    return;
  }
  const tasks::LinkOutcome outcome = tasks::LinkStoredProof(bytes, *Proof.Current, Proof.StepCount,
                                                            menu::RuleTable.level, Proof.arities);
  switch (outcome.verdict) {
    case tasks::LinkVerdict::kOtherSequent:
      WriteAt(
          Message(msg::kOtherSequentFirst) + " " + *name + " " + Message(msg::kOtherSequentSecond),
          1, CommandRow, 80, kLightBlue, kBlack);
      ShowRefusal(outcome.storedSequent);
      return;
    case tasks::LinkVerdict::kRefused: {
      const msg::Number message = tasks::FaultMessage(outcome.check.fault);
      Text<80> text = Message(message);
      if (tasks::FaultNamesLine(outcome.check.fault))
        text += " " + std::to_string(outcome.check.line);
      ShowRefusal(text);
      return;
    }
    case tasks::LinkVerdict::kLinked:
      tree::CountNodes(Proof.Root);
      tasks::UpdateProofStatus(Proof.Root);
      tree::RedrawTree();
      return;
  }
}

void PrintProof() {
  for (;;) {
    const Text<80>& question = Message(msg::kPrintWhere);
    WriteAt(question, 1, CommandRow, 79, kLightBlue, kBlack);
    console::GotoXY(std::min(question.Length() + 1, 80), CommandRow);
    const KeyPress k = ReadKeyPair();
    if (k.Extended()) continue;
    if (k.ch == console::kKeyEsc) return;
    const Byte choice = UpCase(k.ch);
    if (choice == 'P') return PrintOnPrinter();
    if (choice == 'F') return PrintIntoFile();
  }
}

}  // namespace app
