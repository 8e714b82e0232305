// "turnstile-teacher ref": the prover's length of a shortest proof for every goal
// of a task file, with the rule it begins with, as a student's F10 names it; with --write, those
// lengths become the task lines' reference lengths.
#include "ref.hpp"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "base/cp437.hpp"
#include "base/text.hpp"
#include "commands.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "formula/sequent_check.hpp"
#include "formula/syntax.hpp"
#include "in_order.hpp"
#include "reasoning/prover.hpp"
#include "reasoning/prover_memory.hpp"
#include "reasoning/truth_table.hpp"
#include "rules/definitions.hpp"
#include "tasks/proof_file.hpp"
#include "tasks/task_files.hpp"
#include "tasks/task_line.hpp"
#include "tasks/task_notation.hpp"

namespace teacher {

const char* const kRefHelp =
    R"(turnstile-teacher ref [--exact] [--write] [--proofs DIR] [--jobs N]
[--time-limit SEC] FILE runs the built-in prover on every goal and prints one
line per task line, fields separated by a tab:
  NUMBER  GOAL  length L  hint RULE[  formula F][  term T][  terms a=A b=B]
                [  disjunct D]
L is the length (in sequents) of the proof the prover finds, the one the
student program compares finished proofs with; RULE is the rule that proof
begins with, named as the student's F10 names it (Ax: the goal is an axiom),
F the formula a student types for it (for »-, ├¬ and R=), T the term of Å├
and ├É, A and B the terms a and b of R=, D the disjunct a "├v" keeps. In place
of the length: "no proof" (the prover finds none), "gave up" (too long a
search), "not valid" (for a goal of predicate logic: false in a model of one
or two elements), "cannot be searched" (a goal the prover cannot take apart),
"not a sequent" (a goal the student completes), "not well formed: message N
column C: TEXT" and "goal cut off" (see check). The file is read as check
reads it, in any notation.
By default the length of a propositional goal is the one students' hints use:
the level-by-level search's, where it finds a proof, else the prover's own
searches'. With --exact it is the length of a shortest proof, "length ≤ L"
where the search for the shortest ran out of budget (L is then the length of
the best proof found): the reference lengths to set for a class that uses
--hints=exact. A goal of predicate logic, with or without equality, always
gets the length of a shortest proof among the prover's steps, or "gave up".
The prover gives up on a goal when its searches run out of their budgets of
nodes or memory, the student program's (with --exact, a larger budget and up
to 512 MB), so that a file gets the same lengths on any machine, however busy;
--time-limit SEC also gives up after SEC seconds of a goal's searches, as the
student program does after half a second (0: none, the default). The goals
are searched on all the machine's cores at once and printed in the file's
order, exactly as one after the other; --jobs N uses N at most.
--write also writes the lengths found into the file as the tasks' reference
lengths "/L": a "/" field is set, or " /L" added at the end of the line. Every
other line, and the rest of each line, stays byte for byte; the file is
replaced as a whole (FILE.new renamed over it), and only when a length changes.
A line that would grow beyond 79 characters is left as it was and reported.
--proofs DIR writes each proof found into DIR as a proof file N.PRF (N the task
number), to print with latex or to link into a task: its sequents are as many
as the length says. Exit status 0 when every goal is well formed and valid and
got a length, 1 otherwise, 2 as for check.
)";

namespace {

using base::Text;

constexpr int kMaxLineLength = Text<79>::kCapacity;

// One line of the file as its bytes: the text and the line end after it ("\n", "\r\n" or none).
struct RawLine {
  std::string text;
  std::string end;
};

// The lines as console::SplitLines cuts them, with their ends kept.
std::vector<RawLine> RawLines(const std::string& contents) {
  std::vector<RawLine> lines;
  size_t start = 0;
  while (start < contents.size()) {
    size_t newline = contents.find('\n', start);
    RawLine line;
    if (newline == std::string::npos) {
      line.text = contents.substr(start);
      start = contents.size();
    } else {
      line.text = contents.substr(start, newline - start);
      line.end = "\n";
      start = newline + 1;
    }
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.end = "\r" + line.end;
    }
    lines.push_back(line);
  }
  return lines;
}

std::string Utf8(const Text<80>& t) {
  return cp437::ToUtf8(t);
}

// What the prover says of one goal, the length to write and the proof found.
struct Reference {
  std::string verdict;
  bool good = true;
  int length = 0;
  reasoning::FoundProof proof;
};

// How the goals are proved.
struct RefOptions {
  bool exact = false;
  bool wantProofs = false;
  /// The time after which a goal's searches give up; none unless given: their budgets bound
  /// them, so that the same file gets the same lengths on any machine, however loaded, and
  /// with any number of jobs.
  std::chrono::steady_clock::duration timeLimit{};
  /// Goals searched at once.
  unsigned jobs = 1;
};

// The memory one goal's search for its shortest proof may take: the teacher's machine runs a
// few such searches at once, not a lab's worth of students' requests.
constexpr std::size_t kExactMemoryCap = std::size_t{512} << 20;

Reference Prove(const Text<80>& goal, const formula::Arities& arities, rules::LanguageLevel level,
                const RefOptions& options, reasoning::ProverMemory& memory) {
  reasoning::ProverRequest request;
  request.sequent = goal;
  request.arities = arities;
  request.level = level;
  request.mode = reasoning::ProverMode::kLength;
  request.search =
      options.exact ? reasoning::ProverSearch::kShortest : reasoning::ProverSearch::kCompleted;
  request.shortestBudget =
      options.exact ? reasoning::kDefaultShortestBudget : reasoning::kDefaultCompletionBudget;
  request.wantProof = options.wantProofs;
  request.timeLimit = options.timeLimit;
  if (options.exact) request.memoryCap = kExactMemoryCap;
  request.memory = &memory;
  const reasoning::ProverAnswer answer = reasoning::RunProverRequest(request);
  // What a thread keeps for its next goal is what a student's request takes.
  memory.Trim(reasoning::kDefaultMemoryCap);
  switch (answer.outcome) {
    case reasoning::ProverOutcome::ProofFound:
      break;
    case reasoning::ProverOutcome::NotPropositional:
      return {"cannot be searched", false, 0, {}};
    case reasoning::ProverOutcome::GaveUp:
    case reasoning::ProverOutcome::Stopped:
      return {"gave up", false, 0, {}};
    default:
      return {answer.refuted ? "not valid" : "no proof", false, 0, {}};
  }
  const Text<2> rule = reasoning::ShownRuleName(answer.hintRule);
  const bool bound = options.exact && !answer.least;
  std::string verdict = std::string(bound ? "length ≤ " : "length ") +
                        std::to_string(answer.length) + "\thint " + Utf8(rule);
  auto is = [&rule](rules::RuleKind kind) { return rule == rules::Definition(kind).name; };
  if (is(rules::RuleKind::ModusPonens) || is(rules::RuleKind::NotRight) ||
      is(rules::RuleKind::Equality))
    verdict += "\tformula " + Utf8(answer.parameterFormula);
  if (is(rules::RuleKind::ForAllLeft) || is(rules::RuleKind::ExistsRight))
    verdict += "\tterm " + std::string(1, static_cast<char>(answer.term));
  if (is(rules::RuleKind::Equality))
    verdict += "\tterms a=" + std::string(1, static_cast<char>(answer.termA)) +
               " b=" + std::string(1, static_cast<char>(answer.termB));
  if (!answer.disjunct.Empty()) verdict += "\tdisjunct " + Utf8(answer.disjunct);
  return {verdict, true, answer.length, answer.proof};
}

// What ref says of one task line and its goal: a function of them alone, so that the goals of a
// file are judged side by side, each thread with prover memory of its own.
Reference Judge(const Text<79>& line, const Text<80>& goal, const RefOptions& options,
                const ui::MessageTable* messages, reasoning::ProverMemory& memory) {
  formula::Arities arities;
  if (tasks::GoalMayBeCut(line)) return {"goal cut off", false, 0, {}};
  if (!goal.Contains(cp437::kTurnstile)) return {"not a sequent", true, 0, {}};
  const formula::SyntaxVerdict syntax = formula::CheckSequent(goal, 1, arities);
  if (!syntax.ok)
    return {"not well formed: " + RefusalDescription(syntax, goal, messages), false, 0, {}};
  // A goal of predicate logic is judged by the prover alone: "not valid" when it is false in a
  // model of one or two elements.
  if (reasoning::IsProverSequent(goal) && !reasoning::SequentIsValid(goal))
    return {"not valid", false, 0, {}};
  return Prove(goal, arities, tasks::GoalLanguageLevel(goal), options, memory);
}

// The line with its reference length set to the length: the digits after its first "/"
// replaced, or " /L" added when it has none. False when it says so already.
bool SetReference(std::string& text, bool hasReference, int length) {
  const std::string digits = std::to_string(length);
  if (!hasReference) {
    text += " /" + digits;
    return true;
  }
  const size_t slash = text.find('/');
  size_t end = slash + 1;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (text.compare(slash + 1, end - slash - 1, digits) == 0) return false;
  text.replace(slash + 1, end - slash - 1, digits);
  return true;
}

struct Run {
  const ui::MessageTable* messages = nullptr;
  bool write = false;
  RefOptions options;
  /// Where --proofs puts the proof files; empty for none.
  std::filesystem::path proofs;
  bool allGood = true;
  int changed = 0;
  int proofsWritten = 0;
  std::vector<std::string> refusals;

  // Reports every task line of the file (read in the code page) and sets the reference lengths
  // of the raw lines. The goals are judged on options.jobs threads and reported in the file's
  // order.
  void Lines(const std::string& codePage, std::vector<RawLine>& raw) {
    const std::vector<std::string> lines = console::SplitLines(codePage);
    std::vector<tasks::KeptLine> taskLines;
    for (const tasks::KeptLine& kept : tasks::KeptLines(lines))
      if (tasks::IsTaskLine(kept.line)) taskLines.push_back(kept);
    std::vector<tasks::TaskLineFields> fields(taskLines.size());
    std::vector<Reference> refs(taskLines.size());
    const std::unique_ptr<reasoning::ProverMemory[]> memory(
        new reasoning::ProverMemory[options.jobs]);
    RunInOrder(
        taskLines.size(), options.jobs,
        [&](std::size_t k, unsigned worker) {
          const tasks::KeptLine& kept = taskLines[k];
          fields[k] = tasks::ReadTaskLine(kept.line);
          if (kept.kept > tasks::kMaxTaskFileLines)
            refs[k] = {"beyond line " + std::to_string(tasks::kMaxTaskFileLines) +
                           ": not shown to students",
                       false,
                       0,
                       {}};
          else
            refs[k] = Judge(kept.line, fields[k].goal, options, messages, memory[worker]);
        },
        [&](std::size_t k) {
          const Reference& ref = refs[k];
          const size_t i = taskLines[k].fileIndex;
          if (!ref.good) allGood = false;
          std::cout << fields[k].taskNumber << '\t' << Utf8(fields[k].goal) << '\t' << ref.verdict
                    << '\n';
          if (!proofs.empty() && ref.length > 0) WriteProof(fields[k].taskNumber, ref);
          if (write && ref.length > 0 && i < raw.size())
            Update(raw[i], lines[i], fields[k], ref.length, i);
          refs[k] = {};  // its proof is no longer needed
        });
    if (taskLines.empty()) {
      allGood = false;
      std::cout << "no task lines\n";
    }
  }

  // DIR/N.PRF: the proof found, as the program writes proof files.
  void WriteProof(int task, const Reference& ref) {
    const std::string name = std::to_string(task) + tasks::kProofExtension;
    if (ref.proof.Empty()) {
      refusals.push_back(name + ": not written: a line of the proof would pass 80 characters");
      allGood = false;
      return;
    }
    tasks::StoredProof stored;
    for (const reasoning::FoundStep& step : ref.proof.steps)
      stored.nodes.push_back(
          {step.sequent, step.ruleName, static_cast<std::int16_t>(step.premiseCount)});
    console::WriteFileSafelyAt(proofs / name, tasks::ProofFileContents(stored));
    ++proofsWritten;
  }

  void Update(RawLine& raw, const std::string& codePageLine, const tasks::TaskLineFields& fields,
              int length, size_t index) {
    std::string text = raw.text;
    if (!SetReference(text, fields.hasReference, length)) return;
    // Digits and blanks are one byte in either encoding: the line grows as its bytes do.
    const size_t grown = codePageLine.size() + text.size() - raw.text.size();
    if (grown > static_cast<size_t>(kMaxLineLength) && text.size() > raw.text.size()) {
      allGood = false;
      refusals.push_back("line " + std::to_string(index + 1) + ": /" + std::to_string(length) +
                         " would make it longer than " + std::to_string(kMaxLineLength) +
                         " characters; left as it was");
      return;
    }
    raw.text = text;
    ++changed;
  }
};

int Usage() {
  std::cerr << "turnstile-teacher: usage: turnstile-teacher ref [--exact] [--write] [--proofs DIR]"
               " [--jobs N] [--time-limit SEC] FILE (--help for more)\n";
  return 2;
}

// A whole number of threads from 1 on.
bool ReadJobs(const std::string& text, unsigned& jobs) {
  char* end = nullptr;
  errno = 0;
  const unsigned long n = std::strtoul(text.c_str(), &end, 10);
  if (text.empty() || text[0] < '0' || text[0] > '9' || *end != '\0' || errno != 0 || n < 1 ||
      n > 1024)
    return false;
  jobs = static_cast<unsigned>(n);
  return true;
}
// A number of seconds from 0 on (0: no limit), a fraction allowed.
bool ReadSeconds(const std::string& text, std::chrono::steady_clock::duration& limit) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || (text[0] != '.' && (text[0] < '0' || text[0] > '9')) || *end != '\0' ||
      !std::isfinite(seconds) || seconds > 24 * 3600.0)
    return false;
  limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(seconds));
  return true;
}

}  // namespace

int RefCommand(const std::vector<std::string>& args) {
  Run run;
  run.options.jobs = MachineThreads();
  std::string path;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--write") {
      run.write = true;
    } else if (args[i] == "--jobs") {
      if (i + 1 >= args.size() || !ReadJobs(args[++i], run.options.jobs)) return Usage();
    } else if (args[i] == "--time-limit") {
      if (i + 1 >= args.size() || !ReadSeconds(args[++i], run.options.timeLimit)) return Usage();
    } else if (args[i] == "--exact") {
      run.options.exact = true;
    } else if (args[i] == "--proofs") {
      if (i + 1 >= args.size()) return Usage();
      run.proofs = args[++i];
      run.options.wantProofs = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      return Usage();
    } else if (path.empty()) {
      path = args[i];
    } else {
      return Usage();
    }
  }
  if (path.empty()) return Usage();
  if (!run.proofs.empty()) {
    std::error_code made;
    std::filesystem::create_directories(run.proofs, made);
    if (!std::filesystem::is_directory(run.proofs, made)) {
      std::cerr << "turnstile-teacher: " << run.proofs.string() << ": not a folder\n";
      return 2;
    }
  }
  const console::FileRead file = console::ReadRegularFileAt(path, tasks::kLargestTaskFile);
  if (!file.Ok()) {
    std::cerr << "turnstile-teacher: " << path << ": cannot be read: " << file.Explanation()
              << '\n';
    return 2;
  }
  const std::string& contents = file.contents;
  const tasks::TaskFileText text = tasks::ReadTaskFileText(contents);
  const cp437::CodePageText& read = text.read;
  if (read.refusedLine != 0) {
    std::cerr << "turnstile-teacher: " << path << ": line " << read.refusedLine
              << ": a character that code page 437 lacks; see check\n";
    return 2;
  }
  ui::MessageTable messages;
  if (LoadMessagesIfAny(messages)) run.messages = &messages;
  // The same test as check: lines that end in CR alone are one long line to the program.
  const size_t cr = text.bytes.find('\r');
  if (cr != std::string::npos && cr + 1 < text.bytes.size() &&
      text.bytes.find('\n') == std::string::npos) {
    std::cout << "no task lines: the lines end in CR alone; they must end in LF or CR LF\n";
    return 1;
  }
  std::vector<RawLine> raw = RawLines(contents);
  run.Lines(text.bytes, raw);
  std::cout.flush();
  for (const std::string& r : run.refusals)
    std::cerr << "turnstile-teacher: " << path << ": " << r << '\n';
  if (run.proofsWritten > 0)
    std::cerr << "turnstile-teacher: " << run.proofsWritten
              << (run.proofsWritten == 1 ? " proof file" : " proof files") << " written into "
              << run.proofs.string() << '\n';
  if (run.write && run.changed > 0) {
    std::string out;
    for (const RawLine& line : raw) out += line.text + line.end;
    // Through a link, the file it points to is written, as an editor writes it.
    std::error_code ec;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(target, ec)) target = std::filesystem::canonical(target);
    console::WriteFileSafelyAt(target, out);
    std::cerr << "turnstile-teacher: " << path << ": " << run.changed
              << (run.changed == 1 ? " reference length" : " reference lengths") << " written\n";
  }
  return run.allGood ? 0 : 1;
}

}  // namespace teacher
