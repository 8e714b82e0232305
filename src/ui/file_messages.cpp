/*
 * Composes the one-line texts for a failed read or write out of the message table and the fault
 * reported by the console layer. The two text functions only build a string; ShowWriteFault hands
 * the write text to ShowRefusal, which displays it and waits for a key.
 */
#include "ui/file_messages.hpp"

#include <string>

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "ui/refusal.hpp"

namespace ui {

base::Text<80> ReadFaultText(const MessageTable& messages, std::string_view name,
                             const console::FileRead& read) {
  // The name arrives in CP437 already, while the reason is UTF-8 and has to be converted before
  // the two are joined.
  switch (read.fault) {
    case console::ReadFault::kNotAFile:
      return messages[msg::kNotAFile] + " " + std::string(name) + " (" +
             cp437::FromUtf8(read.reason) + ")";
    case console::ReadFault::kTooLarge:
      return messages[msg::kFileTooLarge] + " " + std::string(name) + " (more than " +
             cp437::FromUtf8(read.reason) + ")";
    case console::ReadFault::kNone:
    case console::ReadFault::kCannotOpen:
    case console::ReadFault::kReadError:
      break;
  }
  return messages[msg::kCannotOpen];
}

base::Text<80> WriteFaultText(const MessageTable& messages, const console::IoError& error) {
  return messages[msg::kNotWritten] + " " + cp437::FromUtf8(error.file) + ": " +
         cp437::FromUtf8(error.reason);
}

void ShowWriteFault(const MessageTable& messages, const console::IoError& error) {
  ShowRefusal(WriteFaultText(messages, error));
}

}  // namespace ui
