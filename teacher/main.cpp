// The teacher's tool: checks a task file before students get it.
//
// "turnstile-teacher check FILE" reads a task file the way the student program takes it over
// into a new results file and reports, for every task line, whether its goal is a well-formed
// sequent, its language level, and for a propositional goal whether it is valid (a goal that
// is not valid can never be proved). "ref" (ref.hpp) gives the prover's lengths.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "console/cp437.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "console/text.hpp"
#include "formula/sequent_check.hpp"
#include "formula/syntax.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/truth_table.hpp"
#include "ref.hpp"
#include "tasks/task_files.hpp"
#include "tasks/task_line.hpp"
#include "ui/message_numbers.hpp"
#include "ui/messages.hpp"

namespace {

using console::Text;

// A task list holds 200 lines, and a new results file adds the error line and the name line.
constexpr int kTaskLinesTaken = tasks::kMaxTaskFileLines;

constexpr const char* kHelp =
    R"(Usage: turnstile-teacher check FILE
       turnstile-teacher ref [--write] FILE
       turnstile-teacher --help | --version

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

Then one line is printed per task line, fields separated by a tab:
  NUMBER  GOAL  ok level L [valid | not valid]
  NUMBER  GOAL  refused message N column C[: TEXT]
The goal is shown in Unicode. L is the language level: 2 when the goal contains
"=", 1 when it contains "[" but no "=", 0 otherwise; a propositional goal (level
0) is also checked by truth tables. A refusal names the message the student
program would show, the column of the fault within the goal, and the message's
text when a message file PREDMSG.ENG is in the current folder.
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

Exit status: 0 when the file has task lines, every goal is well formed and
every propositional goal valid, 1 otherwise, 2 when the file cannot be read or
the command is not understood.
)";

std::string Utf8(const Text<80>& t) {
  return cp437::ToUtf8(t);
}

struct Checker {
  bool haveMessages = false;
  bool allGood = true;

  // A missing succedent formula is reported one past the end of the goal, where it belongs.
  std::string Refusal(const formula::SyntaxVerdict& r, const Text<80>& goal) const {
    int column = r.keepCursor ? goal.Length() + 1 : r.column;
    std::string out = "refused message " + std::to_string(r.messageNumber);
    out += " column " + std::to_string(column);
    if (haveMessages) out += ": " + Utf8(r.message);
    return out;
  }

  std::string Verdict(const Text<79>& line, const Text<80>& goal, size_t readLength) {
    formula::ArityTable = {};
    if (tasks::GoalMayBeCut(line)) {
      allGood = false;
      std::string out = "refused message " + std::to_string(msg::kTaskLineCut);
      if (haveMessages) out += ": " + Utf8(ui::Message(msg::kTaskLineCut));
      // A line of exactly 79 characters cannot be told from one that lost its end.
      if (readLength > static_cast<size_t>(Text<79>::kCapacity))
        return out + " (the line has " + std::to_string(readLength) + " characters)";
      return out + " (the goal runs to column 79, where longer lines are cut)";
    }
    const int level = tasks::GoalLanguageLevel(goal);
    const std::string levelText = "level " + std::to_string(level);
    if (!goal.Contains(cp437::kTurnstile)) {
      formula::SyntaxVerdict r = formula::CheckFormulaLine(goal, 1);
      if (!r.ok) {
        allGood = false;
        return "formula " + Refusal(r, goal);
      }
      return "formula ok " + levelText;
    }
    formula::SyntaxVerdict r = formula::CheckSequent(goal, 1);
    if (!r.ok) {
      allGood = false;
      return Refusal(r, goal);
    }
    if (level != 0) return "ok " + levelText;
    if (reasoning::SequentIsValid(goal)) return "ok " + levelText + " valid";
    allGood = false;
    return "ok " + levelText + " not valid";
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
    int stored = 0;
    int taskLines = 0;
    for (const std::string& raw : console::SplitLines(contents)) {
      Text<80> read(raw);
      tasks::BlankRecordedLength(read);
      if (read.First() == '$' || read.First() == '%') continue;
      const Text<79> line(read);
      ++stored;
      if (!tasks::IsTaskLine(line)) continue;
      ++taskLines;
      const tasks::TaskLineFields fields = tasks::ReadTaskLine(line);
      const Text<80>& goal = fields.goal;
      std::string verdict;
      if (stored > kTaskLinesTaken) {
        allGood = false;
        verdict = "beyond line " + std::to_string(kTaskLinesTaken) + ": not shown to students";
      } else {
        verdict = Verdict(line, goal, raw.size());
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

int Usage() {
  std::cerr << "turnstile-teacher: usage: turnstile-teacher check FILE | ref [--write] FILE "
               "(--help for more)\n";
  return 2;
}

int CheckFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in.is_open() || std::filesystem::is_directory(path, ec)) {
    std::cerr << "turnstile-teacher: " << path << ": cannot be read: " << std::strerror(errno)
              << '\n';
    return 2;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    std::cerr << "turnstile-teacher: " << path << ": read error\n";
    return 2;
  }
  Checker checker;
  ui::SetDefaultMessages();
  if (console::FileCanBeOpened(ui::kMessageFileName)) {
    ui::LoadMessages();
    checker.haveMessages = true;
  }
  const cp437::CodePageText read = cp437::ReadAsCodePage(buffer.str());
  std::cout << EncodingLine(read) << '\n';
  if (read.refusedLine != 0) {
    std::cout.flush();
    std::cerr << "turnstile-teacher: " << path << ": line " << read.refusedLine
              << ": the character " << CharacterName(read.refusedCharacter)
              << " is not in code page 437, so the program cannot show it\n";
    return 2;
  }
  checker.Run(read.bytes);
  std::cout.flush();
  return checker.allGood ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kHelp << '\n' << teacher::kRefHelp;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "turnstile-teacher " << app::Version() << '\n';
    return 0;
  }
  const bool ref = !args.empty() && args[0] == "ref";
  if (!ref && (args.size() != 2 || args[0] != "check")) return Usage();
  try {
    if (ref) return teacher::RefCommand({args.begin() + 1, args.end()});
    return CheckFile(argv[2]);
  } catch (const console::RunTimeError& e) {
    std::cerr << "turnstile-teacher: " << e.what() << '\n';
    return 2;
  }
}
