// What the teacher's commands share: messages on standard error and the end of the output.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "commands.hpp"
#include "console/files.hpp"
#include "editor/editor.hpp"
#include "tasks/task_notation.hpp"

namespace teacher {

// The error_code form of the test does not throw: a path that cannot be examined counts as no
// message file, and the table stays untouched.
bool LoadMessagesIfAny(ui::MessageTable& messages) {
  std::error_code ec;
  if (!std::filesystem::exists(console::ShippedFilePath(ui::kMessageFileName), ec)) return false;
  ui::LoadMessages(messages);
  return true;
}

std::string RefusalDescription(const formula::SyntaxVerdict& verdict, const base::Text<80>& goal,
                               const ui::MessageTable* messages) {
  // With keepCursor set, a goal of 12 characters gives column 13; otherwise the verdict's own
  // column is used.
  const int column = verdict.keepCursor ? goal.Length() + 1 : verdict.column;
  std::string out = "message " + std::to_string(msg::Value(verdict.messageNumber)) + " column " +
                    std::to_string(column);
  if (messages) out += ": " + cp437::ToUtf8(editor::RefusalText(*messages, verdict));
  // Columns count from 1. The upper bound matters, since the column may be one past the end, where
  // goal has no character to read.
  if (verdict.messageNumber == msg::kCharacterNotAllowed && column >= 1 &&
      column <= goal.Length()) {
    const std::string advice = tasks::AdviceFor(cp437::ToUnicode(goal[column]));
    if (!advice.empty()) out += " (" + advice + ")";
  }
  return out;
}

void Complain(const std::string& message) {
  // Output still in the buffer goes out first, so on a shared terminal the message follows what
  // was printed before it.
  std::cout.flush();
  std::cerr << "turnstile-teacher: " << message << '\n';
}

int Usage(const std::string& problem) {
  Complain(problem);
  std::cerr << "usage: turnstile-teacher check [--fix] FILE.TSK |\n"
               "       ref [--exact] [--write] [--proofs DIR] FILE.TSK |\n"
               "       grade [--csv | --summary] [--svg FILE] [--proofs DIR [--by-task]]\n"
               "             FILE.RES... | FOLDER |\n"
               "       latex [--standalone] [--width CM] [--task N] FILE (--help for more)\n";
  return 2;
}

int Finish(int status) {
  std::cout.flush();
  // An earlier failed write leaves the stream in its failed state, so one test here covers the
  // whole run; fflush then empties the C library's own buffer.
  if (!std::cout || std::fflush(stdout) != 0) {
    std::cerr << "turnstile-teacher: the output cannot be written\n";
    return 2;
  }
  return status;
}

}  // namespace teacher
