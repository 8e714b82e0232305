// The teacher's check of a task file before students get it.
//
// "turnstile-teacher check FILE" reads a task file the way the student program takes it over
// into a new results file and reports, for every task line, whether its goal is a well-formed
// sequent, its language level, and for a propositional goal whether it is valid (a goal that
// is not valid can never be proved; the first assignment that falsifies it shows why). Before
// the tasks it warns of a file name that students cannot type and of a file that the program
// reads in another encoding than it was written in.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "base/text.hpp"
#include "commands.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "editor/editor.hpp"
#include "first_order_check.hpp"
#include "formula/sequent_check.hpp"
#include "formula/syntax.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/prover.hpp"
#include "reasoning/truth_table.hpp"
#include "tasks/task_file_warnings.hpp"
#include "tasks/task_files.hpp"
#include "tasks/task_line.hpp"
#include "ui/messages.hpp"

namespace teacher {

const char* const kCheckHelp = R"(turnstile-teacher check FILE.TSK

Checks a task file (.TSK) before it is given to students. The file is read as
the student program reads it: code page 437 text, one task per line; lines that
begin with "$" or "%" are not taken over; a task line begins with a digit: the
task number, then the goal from the first blank on, blanks removed, ending
before "/" (reference length) and "#" (recorded length). Other lines (headings,
blank lines) are passed over.

A file in UTF-8 is converted to code page 437 when it is valid UTF-8 and holds
a symbol of the notation (such as ├ ¬ » Å É, or ∀ ∃ → ⊢) or starts with a byte
order mark; a character that code page 437 lacks is then refused with its line
(exit status 2). The first line printed says how the file was read:
  encoding: ASCII
  encoding: code page 437
  encoding: code page 437 (not valid UTF-8 from line N on)
  encoding: UTF-8, converted to code page 437
The third is a file that holds symbols in UTF-8 but is broken somewhere.

Lines beginning "warning: " follow for what keeps students from the tasks:
- a file name that cannot be typed in the program's name prompt, which takes
  letters (in either case) and the signs . , : & = ( ) [ ] but no digit, blank,
  "-" or "_"; a name without "." (".TSK" is added to a name typed without
  one), a name longer than 80 characters, and a name with a character that
  code page 437 lacks;
- a file read in code page 437 that was written in UTF-8: one broken as in the
  third encoding line above, or one that is valid UTF-8 and holds characters
  beyond ASCII but no symbol of the notation (a heading "Übungen", say): the
  program shows those characters as others. A byte order mark at its start, or
  one symbol of the notation, makes the program convert it.

Then one line is printed per task line, fields separated by a tab:
  NUMBER  GOAL  ok level L [valid | not valid: A=1 B=0 ...]
  NUMBER  GOAL  refused message N column C[: TEXT]
The goal is shown in Unicode. L is the language level: 2 when the goal contains
"=", 1 when it contains "[" but no "=", 0 otherwise; a propositional goal (level
0) is also checked by truth tables. A goal that is not valid is followed by the
first assignment that falsifies it, its letters in alphabetical order, in the
order the truth tables go through them (every letter 0 first, the last letter
changing fastest). A refusal names the message the student program would show,
the column of the fault within the goal, and the message's text when a message
file PREDMSG.ENG is in the current folder.
A goal without "├" is one the student completes in the sequent editor; it is
checked as a formula and reported as "formula ok level L" or
"formula refused message N column C[: TEXT]".
A task line after the first 198 lines that a task list takes over is reported
as "beyond line 198: not shown to students".
A line longer than 79 characters loses its end. When it loses part of the goal
(no "/" or "#" is left in the first 79 characters) the student program refuses
the task, and it is reported as "refused message 72" with the length of the
line. A line of exactly 79 characters whose goal runs to its end is refused
the same way, since it cannot be told from a longer one.
A file without any task line, or one whose lines end in CR alone, is reported
as "no task lines".

Each goal is checked on its own, with no predicate letter used yet, as the
program starts every task.

Exit status: 0 when the file has task lines, every goal is well formed, every
propositional goal valid and there is no warning, 1 otherwise, 2 when the file
cannot be read.
)";

namespace {

using base::Text;

// A task list holds 200 lines, and a new results file adds the error line and the name line.
constexpr int kTaskLinesTaken = tasks::kMaxTaskFileLines;

std::string Utf8(const Text<80>& t) {
  return cp437::ToUtf8(t);
}

struct Checker {
  ui::MessageTable messages;
  bool haveMessages = false;
  bool allGood = true;

  // A missing succedent formula is reported one past the end of the goal, where it belongs.
  std::string Refusal(const formula::SyntaxVerdict& r, const Text<80>& goal) const {
    int column = r.keepCursor ? goal.Length() + 1 : r.column;
    std::string out = "refused message " + std::to_string(msg::Value(r.messageNumber));
    out += " column " + std::to_string(column);
    if (haveMessages) out += ": " + Utf8(editor::RefusalText(messages, r));
    return out;
  }

  std::string Verdict(const Text<79>& line, const Text<80>& goal, size_t readLength) {
    formula::Arities arities;
    if (tasks::GoalMayBeCut(line)) {
      allGood = false;
      std::string out = "refused message " + std::to_string(msg::Value(msg::kTaskLineCut));
      if (haveMessages) out += ": " + Utf8(messages[msg::kTaskLineCut]);
      // A line of exactly 79 characters cannot be told from one that lost its end.
      if (readLength > static_cast<size_t>(Text<79>::kCapacity))
        return out + " (the line has " + std::to_string(readLength) + " characters)";
      return out + " (the goal runs to column 79, where longer lines are cut)";
    }
    const rules::LanguageLevel level = tasks::GoalLanguageLevel(goal);
    const std::string levelText = "level " + std::to_string(static_cast<int>(level));
    if (!goal.Contains(cp437::kTurnstile)) {
      formula::SyntaxVerdict r = formula::CheckFormulaLine(goal, 1, arities);
      if (!r.ok) {
        allGood = false;
        return "formula " + Refusal(r, goal);
      }
      return "formula ok " + levelText;
    }
    formula::SyntaxVerdict r = formula::CheckSequent(goal, 1, arities);
    if (!r.ok) {
      allGood = false;
      return Refusal(r, goal);
    }
    if (level != rules::LanguageLevel::kPropositional || !reasoning::IsProverSequent(goal)) {
      bool notValid = false;
      const std::string verdict =
          "ok " + levelText + " " + FirstOrderVerdict(goal, arities, notValid);
      if (notValid) allGood = false;
      return verdict;
    }
    reasoning::Assignment falsifying;
    if (!reasoning::FirstFalsifyingAssignment(goal, falsifying))
      return "ok " + levelText + " valid";
    allGood = false;
    std::string out = "ok " + levelText + " not valid:";
    for (int i = 1; i <= falsifying.letters.Length(); ++i) {
      out += ' ';
      out += static_cast<char>(falsifying.letters[i]);
      out += '=';
      out += static_cast<char>(falsifying.values[i]);
    }
    return out;
  }

  void Run(const std::string& contents) {
    // Lines that end in CR alone are one long line to the student program (a CR that ends the
    // file is only a line end).
    const size_t cr = contents.find('\r');
    if (cr != std::string::npos && cr + 1 < contents.size() &&
        contents.find('\n') == std::string::npos) {
      allGood = false;
      std::cout << "no task lines: the lines end in CR alone; they must end in LF or CR LF\n";
      return;
    }
    const std::vector<std::string> lines = console::SplitLines(contents);
    int taskLines = 0;
    for (const tasks::KeptLine& kept : tasks::KeptLines(lines)) {
      const Text<79>& line = kept.line;
      if (!tasks::IsTaskLine(line)) continue;
      ++taskLines;
      const tasks::TaskLineFields fields = tasks::ReadTaskLine(line);
      const Text<80>& goal = fields.goal;
      std::string verdict;
      if (kept.kept > kTaskLinesTaken) {
        allGood = false;
        verdict = "beyond line " + std::to_string(kTaskLinesTaken) + ": not shown to students";
      } else {
        verdict = Verdict(line, goal, lines[kept.fileIndex].size());
      }
      std::cout << fields.taskNumber << '\t' << Utf8(goal) << '\t' << verdict << '\n';
    }
    if (taskLines == 0) {
      allGood = false;
      std::cout << "no task lines\n";
    }
  }
};

// The first line of the report: how the file's bytes were read.
std::string EncodingLine(const cp437::CodePageText& read) {
  std::string line = "encoding: ";
  switch (read.encoding) {
    case cp437::Encoding::kAscii:
      line += "ASCII";
      break;
    case cp437::Encoding::kCodePage:
      line += "code page 437";
      if (read.brokenUtf8Line != 0)
        line += " (not valid UTF-8 from line " + std::to_string(read.brokenUtf8Line) + " on)";
      break;
    case cp437::Encoding::kUtf8:
      line += "UTF-8, converted to code page 437";
      break;
  }
  return line;
}

// "€" (U+20AC)
std::string CharacterName(char32_t c) {
  std::string glyph;
  cp437::AppendUtf8(glyph, c);
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return "\"" + glyph + "\" (" + code + ")";
}

// The warnings about the file's name and encoding, one "warning: " line each.
std::vector<std::string> Warnings(const std::string& path, const std::string& bytes,
                                  const cp437::CodePageText& read) {
  std::vector<std::string> out;
  const std::string name = std::filesystem::path(path).filename().string();
  const tasks::NameCheck named = tasks::CheckTaskFileName(name);
  const std::string quoted = "the name \"" + name + "\"";
  switch (named.fault) {
    case tasks::NameFault::kNone:
      break;
    case tasks::NameFault::kCannotType:
      out.push_back(quoted + " cannot be typed in the program's name prompt: it has no key for " +
                    CharacterName(named.character) +
                    " (names take letters and . , : & = ( ) [ ] only)");
      break;
    case tasks::NameFault::kNoDot:
      out.push_back(quoted + " cannot be chosen: the program adds \".TSK\" to a name typed " +
                    "without \".\"");
      break;
    case tasks::NameFault::kTooLong:
      out.push_back(quoted + " is longer than the 80 characters of the program's name prompt");
      break;
    case tasks::NameFault::kNotCodePage:
      out.push_back(quoted + " cannot be typed in the program: " + CharacterName(named.character) +
                    " is not in code page 437");
      break;
  }
  const tasks::EncodingCheck encoding = tasks::CheckTaskFileEncoding(bytes, read);
  switch (encoding.fault) {
    case tasks::EncodingFault::kNone:
      break;
    case tasks::EncodingFault::kBrokenUtf8:
      out.push_back("the file holds symbols in UTF-8, but line " + std::to_string(encoding.line) +
                    " is not UTF-8, so the program reads all of it in code page 437 and shows " +
                    "its symbols as other characters");
      break;
    case tasks::EncodingFault::kUtf8WithoutSymbols:
      out.push_back("the file is in UTF-8 without a symbol of the notation, so the program " +
                    std::string("reads it in code page 437: line ") +
                    std::to_string(encoding.line) + " \"" + encoding.written + "\" shows as \"" +
                    encoding.shown + "\" (a byte order mark makes it read as UTF-8)");
      break;
  }
  return out;
}

int CheckFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in.is_open() || std::filesystem::is_directory(path, ec)) {
    Complain(path + ": cannot be read: " + std::strerror(errno));
    return 2;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    Complain(path + ": read error");
    return 2;
  }
  const std::string bytes = buffer.str();
  Checker checker;
  if (console::FileCanBeOpened(ui::kMessageFileName)) {
    ui::LoadMessages(checker.messages);
    checker.haveMessages = true;
  }
  const cp437::CodePageText read = cp437::ReadAsCodePage(bytes);
  std::cout << EncodingLine(read) << '\n';
  if (read.refusedLine != 0) {
    std::cout.flush();
    Complain(path + ": line " + std::to_string(read.refusedLine) + ": the character " +
             CharacterName(read.refusedCharacter) +
             " is not in code page 437, so the program cannot show it");
    return 2;
  }
  for (const std::string& warning : Warnings(path, bytes, read)) {
    checker.allGood = false;
    std::cout << "warning: " << warning << '\n';
  }
  checker.Run(read.bytes);
  return Finish(checker.allGood ? 0 : 1);
}

}  // namespace

int Check(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage("check takes one task file");
  try {
    return CheckFile(args[0]);
  } catch (const console::RunTimeError& e) {
    Complain(e.what());
    return 2;
  }
}

}  // namespace teacher
