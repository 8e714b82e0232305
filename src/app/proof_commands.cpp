#include "app/proof_commands.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/backend.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "console/line_input.hpp"
#include "console/printer.hpp"
#include "console/screen.hpp"
#include "session/session.hpp"
#include "tasks/changes.hpp"
#include "tasks/printing.hpp"
#include "tasks/proof_file.hpp"
#include "tasks/status.hpp"
#include "tree/draw.hpp"
#include "tree/node.hpp"
#include "ui/file_messages.hpp"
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
using namespace ui;

// The blanks that follow a name prompt, where the name is typed, before the extension.
constexpr int kProofWriteBlanks = 9;
constexpr int kProofLinkBlanks = 10;
constexpr int kPrintFileBlanks = 10;

// A file name prompt on a row: the prompt, blanks for the name, the extension, the cursor right
// after the prompt. Asked again while nothing but blanks is typed; empty when the student gives
// the dialogue up with Esc.
std::optional<TypedFileName> AskFileName(const MessageTable& messages, msg::Number prompt,
                                         int blanks, std::string_view extension, int row,
                                         int maxLength, TypedFileName (*nameOf)(std::string_view)) {
  for (;;) {
    const Text<80>& text = messages[prompt];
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

void ShowCannotOpen(const MessageTable& messages) {
  ShowRefusal(messages[msg::kCannotOpen], Quietly());
}

// What a command has done, left on the message row until the next key, which is a command again.
void ShowDone(session::Session& session, msg::Number message, const std::string& name = "") {
  Text<80> text = session.texts.messages[message];
  if (!name.empty()) text += " " + name;
  session.notice = text;
}

// Message 22 until the student answers Y or N (only these answer it); true for Y.
bool OverwriteAgreed(const MessageTable& messages) {
  for (;;) {
    WriteAt(messages[msg::kOverwriteQuestion], 1, MessageRow, 0, kLightBlue, kBlack);
    console::ClrEol();
    const Byte answer = UpCase(ReadKeyPair().ch);
    if (answer == 'Y') return true;
    if (answer == 'N') return false;
  }
}

// The file a typed name finds in the program's folder: the name as typed, or else the one file
// whose name differs from it only in case; a new file keeps the name as typed. Empty, with the
// reason shown, for a refused name or one that several files match.
std::optional<std::string> FileOfName(const MessageTable& messages, const TypedFileName& typed) {
  if (typed.status != FileNameStatus::kOk) {
    ShowCannotOpen(messages);
    return std::nullopt;
  }
  const console::FoundName found = console::FindFileName(typed.name);
  if (found.match == console::NameMatch::kSeveral) {
    Text<80> text = messages[msg::kSeveralInOtherCase];
    for (const std::string& name : found.several) text += " " + name;
    ShowRefusal(text, Quietly());
    return std::nullopt;
  }
  return found.name;
}

// The name of a file to write, once the student has agreed to replace what is there: empty when
// the dialogue was given up, the name refused, or the old file kept.
std::optional<std::string> NameToWrite(const MessageTable& messages,
                                       const std::optional<TypedFileName>& typed) {
  if (!typed) return std::nullopt;
  const std::optional<std::string> name = FileOfName(messages, *typed);
  if (!name) return std::nullopt;
  if (WhatIsAt(*name) == Place::kFolder) {
    ShowWriteFault(messages, console::IoError(cp437::ToUtf8(*name), "is a folder"));
    return std::nullopt;
  }
  if (WhatIsAt(*name) == Place::kFile && !OverwriteAgreed(messages)) return std::nullopt;
  return name;
}

// The watch of a wait for the print spooler: the message on the row goes to the terminal, slow
// (if any) replaces it once the wait has lasted a second, Esc gives the wait up, and an ending
// signal ends it at once (the key poll throws).
console::SpoolerWatch WatchSpooler(const MessageTable& messages, msg::Number slow) {
  const auto start = std::chrono::steady_clock::now();
  return [&messages, slow, start, slowShown = false]() mutable {
    if (slow != msg::kNone && !slowShown &&
        std::chrono::steady_clock::now() - start >= std::chrono::seconds(1)) {
      WriteAt(messages[slow], 1, MessageRow, 80, kLightBlue, kBlack);
      slowShown = true;
    }
    console::Backend& backend = console::ActiveBackend();
    backend.Refresh();
    return backend.TakeWaitingKey(console::OrdinaryKey(console::kKeyEsc));
  };
}

// Esc gives up, while the spooler is asked or at message 107; any other key asks again.
bool PrinterReadyOrGivenUp(const MessageTable& messages) {
  for (;;) {
    WriteAt(messages[msg::kAskingPrinter], 1, MessageRow, 80, kLightBlue, kBlack);
    const console::PrinterAnswer answer = console::AskPrinter(WatchSpooler(messages, msg::kNone));
    if (answer == console::PrinterAnswer::kReady) return true;
    if (answer == console::PrinterAnswer::kGivenUp) return false;
    WriteAt(messages[msg::kPrinterNotReady], 1, MessageRow, 0, kLightBlue, kBlack);
    console::ClrEol();
    Beep();
    const KeyPress k = ReadKeyPair();
    if (!k.Extended() && k.ch == console::kKeyEsc) return false;
  }
}

void PrintOnPrinter(session::Session& session) {
  const MessageTable& messages = session.texts.messages;
  if (!PrinterReadyOrGivenUp(messages)) return;
  // The spooler may take a while to take the job.
  WriteAt(messages[msg::kPrinting], 1, MessageRow, 80, kLightBlue, kBlack);
  console::ActiveBackend().Refresh();
  console::PrintJobResult job;
  try {
    job = tasks::PrintToPrinter(*session.proof.Root, WatchSpooler(messages, msg::kPrinterSlow));
  } catch (const console::IoError& e) {
    ShowWriteFault(messages, e);  // the scratch file of the canvas
    return;
  }
  if (job.givenUp) {
    ShowRefusal(messages[msg::kPrintingGivenUp], Quietly());
    return;
  }
  if (!job.ok) {
    ShowRefusal(messages[msg::kPrinterRefused] + " " + cp437::FromUtf8(job.reason));
    return;
  }
  ShowDone(session, msg::kPrinted);
}

void PrintIntoFile(session::Session& session) {
  const MessageTable& messages = session.texts.messages;
  const std::optional<std::string> name = NameToWrite(
      messages, AskFileName(messages, msg::kPrintFileName, kPrintFileBlanks, tasks::kPrintExtension,
                            MessageRow, tasks::kPrintNameLength, tasks::PrintFileName));
  if (!name) return;
  try {
    tasks::PrintToFile(*session.proof.Root, *name);
  } catch (const console::IoError& e) {
    ShowWriteFault(messages, e);
    return;
  }
  ShowDone(session, msg::kPrintWritten, *name);
}

}  // namespace

void WriteProof(session::Session& session) {
  const MessageTable& messages = session.texts.messages;
  const std::optional<std::string> name =
      NameToWrite(messages, AskFileName(messages, msg::kProofFileToWrite, kProofWriteBlanks,
                                        tasks::kProofExtension, CommandRow, tasks::kProofNameLength,
                                        tasks::ProofFileName));
  if (!name) return;
  try {
    tasks::WriteProofFile(*name, *session.proof.Root);
  } catch (const console::IoError& e) {
    ShowWriteFault(messages, e);
    return;
  }
  ShowDone(session, msg::kProofWritten, *name);
}

void LinkProof(session::Session& session) {
  const MessageTable& messages = session.texts.messages;
  tree::ProofState& proof = session.proof;
  const std::optional<TypedFileName> typed =
      AskFileName(messages, msg::kProofFileToLink, kProofLinkBlanks, tasks::kProofExtension,
                  CommandRow, tasks::kProofNameLength, tasks::ProofFileName);
  if (!typed) return;
  const std::optional<std::string> name = FileOfName(messages, *typed);
  if (!name) return;
  const console::FileRead read = console::ReadRegularFile(*name, tasks::kLargestProofFile);
  if (read.fault == console::ReadFault::kReadError)
    throw console::IoError(cp437::ToUtf8(*name), read.reason);
  if (!read.Ok()) {
    ShowRefusal(ReadFaultText(messages, *name, read), Quietly());
    return;
  }
  const std::string& bytes = read.contents;
  const tasks::LinkOutcome outcome = tasks::LinkStoredProof(
      proof, bytes, *proof.Current, proof.StepCount, session.rules.level, proof.arities);
  switch (outcome.verdict) {
    case tasks::LinkVerdict::kOtherSequent:
      WriteAt(messages[msg::kOtherSequentFirst] + " " + *name + " " +
                  messages[msg::kOtherSequentSecond],
              1, CommandRow, 80, kLightBlue, kBlack);
      ShowRefusal(outcome.storedSequent);
      return;
    case tasks::LinkVerdict::kRefused: {
      const msg::Number message = tasks::FaultMessage(outcome.check.fault);
      Text<80> text = messages[message];
      if (tasks::FaultNamesLine(outcome.check.fault))
        text += " " + std::to_string(outcome.check.line);
      ShowRefusal(text);
      return;
    }
    case tasks::LinkVerdict::kLinked:
      tree::CountNodes(proof, proof.Root);
      tasks::UpdateProofStatus(session, proof.Root);
      tree::RedrawTree(proof);
      tasks::TreeChanged(session, proof.Current->path);
      return;
  }
}

void PrintProof(session::Session& session) {
  const MessageTable& messages = session.texts.messages;
  for (;;) {
    const Text<80>& question = messages[msg::kPrintWhere];
    WriteAt(question, 1, CommandRow, 79, kLightBlue, kBlack);
    console::GotoXY(std::min(question.Length() + 1, 80), CommandRow);
    const KeyPress k = ReadKeyPair();
    if (k.Extended()) continue;
    if (k.ch == console::kKeyEsc) return;
    const Byte choice = UpCase(k.ch);
    if (choice == 'P') return PrintOnPrinter(session);
    if (choice == 'F') return PrintIntoFile(session);
  }
}

}  // namespace app
