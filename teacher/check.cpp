// The teacher's check of a task file before students get it.
//
// "turnstile-teacher check FILE" reads a task file the way the student program takes it over
// into a new results file and reports, for every task line, whether its goal is a well-formed
// sequent, its language level, and whether it is valid (a goal that is not valid can never be
// proved; the first assignment that falsifies it, or a small counter-model, shows why). Before
// the tasks it warns of a file name that students cannot type and of a file that the program
// reads in another encoding than it was written in.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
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
#include "tasks/task_line_warnings.hpp"
#include "tasks/task_notation.hpp"
#include "ui/messages.hpp"

namespace teacher {

// The output lines quoted here are put together by the functions below, so a change to their
// wording or to the exit status has to be made in both places. In this raw string a closing
// parenthesis directly followed by a double quote would end the text.
const char* const kCheckHelp = R"(turnstile-teacher check [--fix] FILE.TSK

Checks a task file (.TSK) before it is given to students. The file is read as
the student program reads it: code page 437 text, one task per line; lines that
begin with "$" or "%" are not taken over; a task line begins with a digit: the
task number, then the goal from the first blank on, blanks removed, ending
before "/" (reference length) and "#" (recorded length). Other lines (headings,
blank lines) are passed over.

A file in UTF-8 is converted to code page 437 when it is valid UTF-8 and holds
a symbol of the notation (such as ├ ¬ » Å É, or ∀ ∃ → ⊢ ∧ ∨) or starts with a
byte order mark: ∧ is read as &, ∨ as v, → as », ⊢ as ├, ∀ as Å and ∃ as É.
In the goals of task lines (not in headings) the ASCII forms -> |- and ~ are
read as », ├ and ¬ in any file; & and v are the notation's own. The first line
printed says how the file was read:
  encoding: ASCII
  encoding: code page 437
  encoding: code page 437 (not valid UTF-8 from line N on)
  encoding: UTF-8, converted to code page 437
The third is a file that holds symbols in UTF-8 but is broken somewhere. A
line "notation: N ASCII forms (-> |- ~) read as the symbols » ├ ¬" follows
when there were any.

A character of a UTF-8 file that code page 437 lacks makes the student
program refuse the file: each one is reported on a line
  error: line L column C: "⇒" (U+21D2) is not in code page 437: ADVICE
with what to write instead where there is a better form (-> for ⇒, and so
on), and the tasks are still checked (with "?" in its place); the exit
status is then 2.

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
  one symbol of the notation, makes the program convert it;
- a line that the program reads otherwise than meant, named by its line
  number: a task number that is never recorded (0, or above 200), a reference
  length that is read as another number (more than 5 digits or above 32767),
  a "$" after the start of a line (a results file takes it as a blank, since
  its checksum passes over lines that hold one), and a line of 79 characters
  that has no room for a recorded length: the program writes "#" and up to
  four digits before the "/", taking away blanks before it, never the goal or
  the reference length.

Then one line is printed per task line, fields separated by a tab:
  NUMBER  GOAL  ok level L [valid | not valid: A=1 B=0 ...]
  NUMBER  GOAL  ok level L not valid: domain {1,2}; P={1}; R={(1,2)}; x=1
  NUMBER  GOAL  ok level L no counter-model with at most 3 elements, and no
                proof found
  NUMBER  GOAL  refused message N column C[: TEXT][ (ADVICE)]
The task number is shown as written, the goal in Unicode. L is the language
level: 2 when the goal contains "=", 1 when it contains "[" but no "=", 0
otherwise; a propositional goal (level 0) is also checked by truth tables. A
goal that is not valid is followed by the first assignment that falsifies it,
its letters in alphabetical order, in the order the truth tables go through
them (every letter 0 first, the last letter changing fastest). A goal of
predicate logic is called valid only when the built-in prover proves it; one
that is not valid is followed by a counter-model of at most three elements, the
fewest there are: each predicate letter with the elements (or tuples) where it
holds, a letter without arguments with 1 or 0, each free variable with its
element; "=" is identity. Where neither a proof nor such a model is found (a
goal false only in larger or infinite models, or a proof too long for the
prover), the line says so. A refusal names
the message the student program would show, the column of the fault within the
goal, and the message's text from the message file PREDMSG.ENG the student
program reads (the current folder's own, else the installed one); a character
the notation does not take (^ | ! > and the like) comes with what to write
instead.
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

With --fix the file is first written in the program's code page: UTF-8
converted, a byte order mark dropped, the ASCII forms of the goals as the
notation's symbols, everything else byte for byte. The file is replaced as a
whole (FILE.new renamed over it, keeping its permissions). A file that holds
characters code page 437 lacks, or that is UTF-8 broken somewhere, is not
written. The report is then of the file as written.

Exit status: 0 when the file has task lines, every goal is well formed, no
goal is shown not valid and there is no warning, 1 otherwise, 2 when the file
cannot be read or holds a character that code page 437 lacks: a named pipe, a
device or a folder is named as such without being read, and so is a file larger
than 1 MiB.
)";

namespace {

using base::Text;

// A task list holds 200 lines, and a new results file adds the error line and the name line.
constexpr int kTaskLinesTaken = tasks::kMaxTaskFileLines;

// Goals and messages are held in code page 437, while the report is printed in UTF-8.
std::string Utf8(const Text<80>& t) {
  return cp437::ToUtf8(t);
}

// Gives only the part after "warning: line N: ", which Run prints. The closing return is reached
// only by a value that none of the cases names.
std::string LineWarningText(const tasks::LineWarning& warning) {
  switch (warning.fault) {
    case tasks::LineFault::kDollarSign:
      return "\"$\" becomes a blank in a results file (the checksum passes over a line that "
             "holds \"$\", so the student could change it unseen)";
    case tasks::LineFault::kNeverRecorded:
      return "task " + warning.written + " is never recorded: the program records tasks 1 to 200";
    case tasks::LineFault::kNumberOutOfRange:
      return "the reference length " + warning.written + " is read as " +
             std::to_string(warning.read);
    case tasks::LineFault::kNoRoomForResult:
      return "the line has no room for a recorded length: the program writes \"#\" and up to "
             "four digits before the \"/\"; shorten the line";
  }
  return {};
}

// Goes through the lines of one task file and prints a result for each task line. allGood starts
// true and is only ever cleared, by Run, Verdict and Report, so a single fault decides the exit
// status whatever follows it.
struct Checker {
  ui::MessageTable messages;
  // Set by Report before Run. While it is false, the message for a cut line is given by its number
  // alone and Refusal passes no table on.
  bool haveMessages = false;
  bool allGood = true;

  // The word "refused" comes from here; for a goal without a turnstile Verdict puts "formula " in
  // front of it.
  std::string Refusal(const formula::SyntaxVerdict& r, const Text<80>& goal) const {
    return "refused " + RefusalDescription(r, goal, haveMessages ? &messages : nullptr);
  }

  // The order of the tests matters. A line that may be cut comes first, since a goal without its
  // end would otherwise be blamed for a syntax error; validity comes last, since it needs a
  // well-formed sequent. readLength is the line's length in the file, which line itself, held to
  // 79 characters, can no longer tell.
  std::string Verdict(const Text<79>& line, const Text<80>& goal, size_t readLength) {
    // Fresh for each goal, so a predicate letter may take one argument in one task and two in the
    // next. The syntax check gets this table first, and for predicate logic FirstOrderVerdict gets
    // the same one afterwards.
    formula::Arities arities;
    if (tasks::GoalMayBeCut(line)) {
      allGood = false;
      std::string out = "refused message " + std::to_string(msg::Value(msg::kTaskLineCut));
      if (haveMessages) out += ": " + Utf8(messages[msg::kTaskLineCut]);
      // A line of exactly 79 characters cannot be told from one that lost its end.
      if (readLength > static_cast<size_t>(Text<79>::kCapacity))
        return out + " (the line has " + std::to_string(readLength) + " characters)";
      // Reached when the line in the file has no more than 79 characters: 79 gives this wording,
      // 80 the one with the length.
      return out + " (the goal runs to column 79, where longer lines are cut)";
    }
    const rules::LanguageLevel level = tasks::GoalLanguageLevel(goal);
    const std::string levelText = "level " + std::to_string(static_cast<int>(level));
    // Without a turnstile there is no sequent to prove yet, so the goal is checked for its form
    // alone and no validity is reported.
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
    // Truth tables are used only when both hold: the level is propositional and IsProverSequent
    // accepts the goal. A level 0 goal that it turns down takes the first-order way with the
    // others.
    if (level != rules::LanguageLevel::kPropositional || !reasoning::IsProverSequent(goal)) {
      // Kept apart from the text because a verdict that names no proof is not yet a fault: allGood
      // is cleared only for a goal shown to be not valid.
      bool notValid = false;
      const std::string verdict =
          "ok " + levelText + " " + FirstOrderVerdict(goal, arities, notValid);
      if (notValid) allGood = false;
      return verdict;
    }
    // When the search below returns false, no assignment makes the goal false and it is valid;
    // otherwise this holds the assignment that is printed.
    reasoning::Assignment falsifying;
    if (!reasoning::FirstFalsifyingAssignment(goal, falsifying))
      return "ok " + levelText + " valid";
    allGood = false;
    std::string out = "ok " + levelText + " not valid:";
    // letters and values run in parallel from position 1, and the values are characters, not
    // numbers: letters "AB" with values "10" print as " A=1 B=0".
    for (int i = 1; i <= falsifying.letters.Length(); ++i) {
      out += ' ';
      out += static_cast<char>(falsifying.letters[i]);
      out += '=';
      out += static_cast<char>(falsifying.values[i]);
    }
    return out;
  }

  // Takes the text in code page 437, as Report has converted it. The warnings about single lines
  // are printed first for the whole file, then the results of the task lines in their order.
  void Run(const std::string& contents) {
    // Lines that end in CR alone are one long line to the student program (a CR that ends the
    // file is only a line end).
    const size_t cr = contents.find('\r');
    // For "1 A" and a CR, the CR stands at index 3 of 4 characters and the file passes; with a
    // second task after that CR it is turned away here. One LF anywhere is enough to pass as well.
    if (cr != std::string::npos && cr + 1 < contents.size() &&
        contents.find('\n') == std::string::npos) {
      allGood = false;
      std::cout << "no task lines: the lines end in CR alone; they must end in LF or CR LF\n";
      return;
    }
    // Kept whole for the rest of the run, because fileIndex of a kept line points back into it.
    const std::vector<std::string> lines = console::SplitLines(contents);
    for (const tasks::LineWarning& warning : tasks::CheckTaskLines(lines)) {
      allGood = false;
      std::cout << "warning: line " << warning.line << ": " << LineWarningText(warning) << '\n';
    }
    int taskLines = 0;
    for (const tasks::KeptLine& kept : tasks::KeptLines(lines)) {
      const Text<79>& line = kept.line;
      // Lines passed over here have their place in kept.kept all the same, so headings that are
      // taken over use up room in the task list.
      if (!tasks::IsTaskLine(line)) continue;
      // Counted before the limit is tested, so a file whose task lines all lie beyond it is not
      // also reported as having none.
      ++taskLines;
      const tasks::TaskLineFields fields = tasks::ReadTaskLine(line);
      const Text<80>& goal = fields.goal;
      std::string verdict;
      // With room for 198 lines, the line numbered 198 is still checked and 199 is the first to be
      // reported as beyond. Its goal is then not checked at all, only printed.
      if (kept.kept > kTaskLinesTaken) {
        allGood = false;
        verdict = "beyond line " + std::to_string(kTaskLinesTaken) + ": not shown to students";
      } else {
        // The length has to come from the file's own line, since Verdict uses it to tell a line of
        // 79 characters from a longer one.
        verdict = Verdict(line, goal, lines[kept.fileIndex].size());
      }
      std::cout << tasks::TaskNumberAsWritten(line.Str()) << '\t' << Utf8(goal) << '\t' << verdict
                << '\n';
    }
    // Fails a file that holds only headings, blank lines or lines not taken over, for which the
    // loop above printed nothing.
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
      // 0 means that no line was found where UTF-8 breaks off, and the encoding is then given
      // without the addition.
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
  // Room for "U+", the at most eight hex digits of a 32-bit value and the closing zero. Short
  // codes are padded to four digits, so ¬ gives U+00AC.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return "\"" + glyph + "\" (" + code + ")";
}

// The warnings about the file's name and encoding, one "warning: " line each.
std::vector<std::string> Warnings(const std::string& path, const std::string& bytes,
                                  const cp437::CodePageText& read) {
  // At most two warnings come back, since the name check and the encoding check report one fault
  // each; the one on the name goes first.
  std::vector<std::string> out;
  // The folders are left out of the check: for "week/A.TSK" only "A.TSK" is looked at.
  const std::string name = std::filesystem::path(path).filename().string();
  const tasks::NameCheck named = tasks::CheckTaskFileName(name);
  const std::string quoted = "the name \"" + name + "\"";
  switch (named.fault) {
    case tasks::NameFault::kNone:
      break;
    // named.character is printed for this fault and for kNotCodePage; the other faults concern the
    // name as a whole.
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
  // Needs the bytes as they stand in the file besides the result of reading them, since it
  // compares the encoding they were written in with the one they were read in.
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
      // Two bytes of UTF-8 show as two characters in code page 437: Ü, stored as C3 9C, appears as
      // ├£. The std::string is there because C++ cannot add two string literals.
      out.push_back("the file is in UTF-8 without a symbol of the notation, so the program " +
                    std::string("reads it in code page 437: line ") +
                    std::to_string(encoding.line) + " \"" + encoding.written + "\" shows as \"" +
                    encoding.shown + "\" (a byte order mark makes it read as UTF-8)");
      break;
  }
  return out;
}

// The faults the program refuses the whole file for: characters the code page lacks, each
// with its place and what to write instead.
std::vector<std::string> CharacterFaults(const cp437::CodePageText& read) {
  // One entry for each refused character with its own place, so a character that is refused in
  // several places is listed for each of them.
  std::vector<std::string> out;
  for (const cp437::RefusedCharacter& r : read.refused) {
    std::string line = "line " + std::to_string(r.line) + " column " + std::to_string(r.column) +
                       ": " + CharacterName(r.character) + " is not in code page 437";
    const std::string advice = tasks::AdviceFor(r.character);
    // Where AdviceFor has nothing better to offer, the line gives the consequence instead of
    // advice.
    out.push_back(line + (advice.empty() ? ", so the program cannot show it" : ": " + advice));
  }
  return out;
}

// The report on a task file's bytes; the exit status.
int Report(const std::string& path, const std::string& bytes) {
  // The parts follow a fixed order: encoding, notation, errors, warnings, then the tasks.
  // Characters that the code page lacks do not stop the report, so the teacher sees the faults in
  // the goals in the same run.
  Checker checker;
  checker.haveMessages = LoadMessagesIfAny(checker.messages);
  // One reading serves the whole report: text.read for the encoding, the errors and the warnings,
  // text.bytes for the tasks. The warnings take the unconverted bytes besides.
  const tasks::TaskFileText text = tasks::ReadTaskFileText(bytes);
  std::cout << EncodingLine(text.read) << '\n';
  if (text.asciiForms > 0)
    std::cout << "notation: " << text.asciiForms
              << (text.asciiForms == 1 ? " ASCII form" : " ASCII forms")
              << " (-> |- ~) read as the symbols » ├ ¬\n";
  const std::vector<std::string> faults = CharacterFaults(text.read);
  for (const std::string& fault : faults) std::cout << "error: " << fault << '\n';
  for (const std::string& warning : Warnings(path, bytes, text.read)) {
    // The errors above do not clear the flag, since they lead to status 2 below whatever it says.
    checker.allGood = false;
    std::cout << "warning: " << warning << '\n';
  }
  checker.Run(text.bytes);
  if (!faults.empty()) {
    // Sends the report out before Complain writes its line, so that the closing complaint does not
    // overtake it.
    std::cout.flush();
    Complain(path + ": " + std::to_string(faults.size()) +
             (faults.size() == 1 ? " character" : " characters") +
             " that code page 437 lacks: the program refuses the file");
    return Finish(2);
  }
  return Finish(checker.allGood ? 0 : 1);
}

// The file in the program's code page, as check --fix writes it; false with the reason when it
// cannot be written so.
bool FixedText(const std::string& bytes, std::string& fixed, std::string& reason) {
  // Read the same way as in Report, so that what is written agrees with what the check says about
  // the file. fixed is set only on success and reason only on failure.
  tasks::TaskFileText text = tasks::ReadTaskFileText(bytes);
  const tasks::EncodingCheck encoding = tasks::CheckTaskFileEncoding(bytes, text.read);
  // Such a file is read in code page 437 although it holds symbols in UTF-8; writing that reading
  // back would settle the wrong meaning for them.
  if (encoding.fault == tasks::EncodingFault::kBrokenUtf8) {
    reason = "line " + std::to_string(encoding.line) +
             " is not UTF-8, so it is not known what the file means there";
    return false;
  }
  // Written in UTF-8 without a symbol of the notation: its letters are meant as UTF-8.
  if (encoding.fault == tasks::EncodingFault::kUtf8WithoutSymbols)
    text = tasks::ReadTaskFileText("\xEF\xBB\xBF" + bytes);
  // Tested after the second reading, because the byte order mark put in front there makes the
  // bytes count as UTF-8 and can bring out characters that the first reading did not refuse.
  if (!text.read.refused.empty()) {
    reason = "it holds characters that code page 437 lacks (see the errors)";
    return false;
  }
  fixed = text.bytes;
  return true;
}

// Ends in one of three ways: the file cannot be converted, it needs no change, or it is replaced.
// Each way gives one report, of the old bytes in the first two and of the new ones in the last.
int FixFile(const std::string& path, const std::string& bytes) {
  std::string fixed, reason;
  if (!FixedText(bytes, fixed, reason)) {
    const int status = Report(path, bytes);
    Complain(path + ": not written: " + reason);
    // A file that --fix could not write never gives status 0, and a 2 from the report is kept.
    return std::max(status, 1);
  }
  // Comparing the bytes first leaves a file that is already in the code page untouched on the
  // disk.
  if (fixed == bytes) {
    Complain(path + ": nothing to write: the file is in the program's code page already");
    return Report(path, bytes);
  }
  // Through a link, the file it points to is written, as an editor writes it.
  std::error_code ec;
  std::filesystem::path target = path;
  // Renaming a new file over the link would put a plain file in its place and leave the file
  // behind it as it was. If the link test itself fails, it answers false and the path is used as
  // given.
  if (std::filesystem::is_symlink(target, ec)) target = std::filesystem::canonical(target);
  console::WriteFileSafelyAt(target, fixed);
  Complain(path + ": written in code page 437");
  // Reports on fixed rather than bytes, so that the encoding line and the warnings describe what
  // is now on the disk.
  return Report(path, fixed);
}

// The contents are completely in memory before --fix replaces anything. A file that cannot be read
// gives status 2 with a complaint and no report.
int CheckFile(const std::string& path, bool fix) {
  const console::FileRead file = console::ReadRegularFileAt(path, tasks::kLargestTaskFile);
  if (!file.Ok()) {
    Complain(path + ": cannot be read: " + file.Explanation());
    return 2;
  }
  return fix ? FixFile(path, file.contents) : Report(path, file.contents);
}

}  // namespace

// --fix may stand before or after the file name. A lone "-" is taken as a file name, since an
// option needs at least one character after the dash.
int Check(const std::vector<std::string>& args) {
  bool fix = false;
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (arg == "--fix")
      fix = true;
    else if (arg.size() > 1 && arg[0] == '-')
      return Usage("check: unknown option \"" + arg + "\"");
    else
      files.push_back(arg);
  }
  // No file and several files are turned away alike, so one run reports on exactly one file.
  if (files.size() != 1) return Usage("check takes one task file");
  // A RunTimeError thrown anywhere in the check ends here with its own text and the status of an
  // unreadable file, even when part of the report has been printed.
  try {
    return CheckFile(files[0], fix);
  } catch (const console::RunTimeError& e) {
    Complain(e.what());
    return 2;
  }
}

}  // namespace teacher
