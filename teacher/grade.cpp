// The teacher's grading of a class: every results file named, or every one in a folder,
// verified as the program verifies it, each recorded task checked against the proof archive
// beside it, and shown as a table, as CSV or as a summary (with a bar chart); the archived
// proofs set in LaTeX on request.
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands.hpp"
#include "console/files.hpp"
#include "tasks/grade_chart.hpp"
#include "tasks/grade_report.hpp"
#include "tasks/grading.hpp"
#include "tasks/proofs_latex.hpp"

namespace teacher {

// The exit statuses described at the end are worked out in Grade and must be kept in step with it.
// The raw string ends at the first closing parenthesis directly followed by a double quote, so the
// text must not hold that pair.
const char* const kGradeHelp =
    R"(turnstile-teacher grade [--csv | --summary] [--svg FILE]
                        [--proofs DIR [--by-task]] FILE.RES... | FOLDER

Grades the results files (.RES) of a class: each file named, and every file of
a named folder whose name ends in .RES (in any case), in name order. Each file
is verified as the student program verifies it when it is read back: a file
whose checksum line does not match its lines, or that holds what the program
never writes, is "changed outside Turnstile" and is not graded. Nor are a file
without its error, name or checksum line, an empty file (left by a start that
ended before the student's name), a file larger than 1 MiB, and one that
cannot be read. Every file not graded is also named on standard error; the
others are still graded.

Every recorded task is then checked against the proof archive beside the
results file, NAME.PRS for NAME.RES (in any case), where the program keeps the
proof of every result it records: the archived proof must be of the task's
goal, finished, every step one of the program's rules at the task's level,
and no longer than the recorded length. A recorded task without such a proof
is not solved and not scored ("no proof behind task 12"), and the file's
verdict says so; the other tasks and files are still graded. A results file
that records tasks but has no archive (one made before proofs were kept) is
graded by its results alone and marked "proofs not kept".

The table has one part per set of tasks: files whose task lines set the same
tasks (numbers, goals, reference lengths) share a set, so a student who worked
from another class's task file shows in a part of its own. Each part lists its
tasks, then one row per student:
  FILE     the results file
  STUDENT  the name the student typed
  SOLVED   how many of the tasks are solved, with a proof behind them
  ERRORS   the error count (rule steps tried on an unprovable sequent)
  SCORE    "(S-E)/R" and PERCENT "P%": the program's score line, "Score:
           (S-E)/R=P%", with S the sum over solved tasks of twice the reference
           length less the recorded length (never below 0), R the sum of the
           reference lengths; "-" where the program shows no score (a task
           without a reference length)
  PROOFS   "checked", "not kept", "unreadable" or "N missing"
then, in groups of columns that fit 80 columns, each task's recorded length per
file ("-" when not recorded, "5!" when recorded without a proof behind it).
Notes follow: the tasks without a proof behind them and why, the files whose
proofs are not kept, the files that are alike, and the files not graded.

Alike are two files that are the same (a copy under another name), results
files the same apart from the student's name, the same proof archives, and the
same proofs of a task, or proofs of the same shape (the same rules in the same
places). Shortest proofs of a task often agree: a proof no longer than the
task's reference length (without one, than the shortest in the class) is no
sign of a copy, nor is a results file with nothing but such proofs and no
errors, so these are not listed.

With --csv the output is CSV (RFC 4180: fields with a comma, a quote or a line
end in quotes, quotes doubled, lines ended by CR LF), a header row and one row
per file, with the columns
  file, status ("graded", "changed outside Turnstile", ...), student, task_set
  (the number of the part of the table), tasks, solved, errors, score_total
  (S), reference_sum (R), percent (P), score_line, lengths (each solved task
  as "task:recorded/reference", separated by blanks), proofs ("proofs
  checked", "proofs not kept", "proof archive unreadable", "no proof behind
  tasks 3, 12"), alike (the other files it is alike to and how, separated by
  "; "), then task_N for every task number of the class: the recorded length
  of a solved task, empty otherwise.
Fields other than file and status are empty for a file not graded, the score
fields when there is no score. A text that begins with = + - or @ is preceded
by ' so that a spreadsheet does not take it for a formula.

With --summary the output is the class at a glance: per task set, for each
task how many solved it, the median of their lengths and the reference length,
and for each student the tasks solved, the errors and the score; then the
notes. --svg FILE also writes that summary as a bar chart (SVG): per task the
share of students who solved it, per student the percentage of the score.

--proofs DIR writes the archived proofs as LaTeX documents for pdflatex (as
"latex --standalone" sets them) into the folder DIR, made when missing: one
per results file, named after it (ann.tex for ann.RES), with each recorded
task's goal, lengths and proof, or why no proof is behind it; with --by-task
one per task number instead (task3.tex), with every student's proof of it.

Exit status: 0 when every file was graded and every recorded task has a proof
behind it (or the file's proofs are not kept), 1 when some were not, 2 when no
file could be read (or a folder holds no results files and nothing else was
named) or a file of --svg or --proofs cannot be written.
)";

namespace {

// What the command line asked for. An empty svg or proofs means the option was not given, and
// names keeps the order in which files and folders were typed, which is the order they are graded
// in.
struct Options {
  bool csv = false, summary = false, byTask = false;
  std::string svg, proofs;
  std::vector<std::string> names;
};

// The options and names of the command line; false with the problem when it is not understood.
bool ReadOptions(const std::vector<std::string>& args, Options& o, std::string& problem) {
  // The index is moved by hand as well: an option with a value takes the next word too, so that
  // word is never looked at as an option or a name.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--csv") {
      o.csv = true;
    } else if (arg == "--summary") {
      o.summary = true;
    } else if (arg == "--by-task") {
      o.byTask = true;
    } else if (arg == "--svg" || arg == "--proofs") {
      // An empty value is refused like a missing one, because an empty string in Options stands
      // for an option not given and the request would be silently dropped.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        problem = "grade: " + arg + " needs a " + (arg == "--svg" ? "file" : "folder");
        return false;
      }
      (arg == "--svg" ? o.svg : o.proofs) = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-' && o.names.empty()) {
      // Only words before the first name are refused here; after one, an unknown word with a dash
      // is taken as a file name. A single dash is a name anywhere.
      problem = "grade: unknown option \"" + arg + "\"";
      return false;
    } else {
      o.names.push_back(arg);
    }
  }
  // These tests need the whole line, since options may come in any order. Each overwrites the
  // problem before it, so the last that applies is the one told. The result rests on problem being
  // empty on entry, as it is in Grade.
  if (o.csv && o.summary) problem = "grade: --csv and --summary do not go together";
  if (o.byTask && o.proofs.empty()) problem = "grade: --by-task goes with --proofs";
  if (o.names.empty()) problem = "grade takes results files or a folder";
  return problem.empty();
}

// The results files named: the files themselves and those of the folders. False when some
// could not be listed, or a folder holds none.
bool Collect(const std::vector<std::string>& names, std::vector<tasks::GradedFile>& files) {
  // A fault with one name is remembered here and does not stop the loop, so the remaining names
  // are still graded.
  bool good = true;
  for (const std::string& name : names) {
    std::error_code ec;
    // A name that does not exist is no folder either, so it goes to GradeFile and gets an entry
    // whose status Grade looks at later.
    if (!std::filesystem::is_directory(name, ec)) {
      files.push_back(tasks::GradeFile(name));
      continue;
    }
    // GradeFolder adds to the same list that earlier names have filled, so only growth tells
    // whether this folder gave anything: 3 entries before and 3 after means it held no results
    // files.
    const size_t before = files.size();
    std::string reason;
    if (!tasks::GradeFolder(name, files, reason)) {
      Complain(name + ": the folder cannot be read: " + reason);
      good = false;
      continue;
    }
    if (files.size() == before) {
      Complain(name + ": the folder holds no results files (.RES)");
      good = false;
    }
  }
  return good;
}

// The LaTeX documents of the archived proofs in the folder; false after a fault, told.
bool WriteProofs(const Options& o, const std::vector<tasks::GradedFile>& files) {
  const std::filesystem::path folder = o.proofs;
  std::error_code ec;
  // The returned value is not used, because it is false for a folder that is already there as
  // well; the test that follows decides.
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    Complain(o.proofs + ": the folder cannot be made: " + ec.message());
    return false;
  }
  // Document text by file name. The whole set is built before the first file is written, and the
  // names are the keys, so two documents with one name would become one.
  std::map<std::string, std::string> documents;
  tasks::LatexLayout layout;
  layout.standalone = true;
  if (o.byTask) {
    // A set, so a task recorded by twenty students still gives one document, and a task that
    // nobody recorded gives none.
    std::set<int> numbers;
    for (const tasks::GradedFile& f : files)
      for (const tasks::GradedTask& t : f.tasks)
        if (t.recorded) numbers.insert(t.taskNumber);
    for (int n : numbers)
      documents["task" + std::to_string(n) + ".tex"] = tasks::TaskProofsLatex(files, n, layout);
  } else {
    for (const tasks::GradedFile& f : files) {
      // A file that was not graded gets no document; Grade has already named it on standard error.
      if (f.status != tasks::FileStatus::kGraded) continue;
      // Files of several folders may share a name.
      const std::string stem = std::filesystem::path(f.name).stem().string();
      std::string name = stem + ".tex";
      // Counts up until the name is free: ann.RES from three folders gives ann.tex, ann-2.tex and
      // ann-3.tex, in the order the files were graded. Every candidate is tested, so a name
      // already taken by a file called ann-2.RES is passed over too.
      for (int k = 2; documents.count(name) > 0; ++k)
        name = stem + "-" + std::to_string(k) + ".tex";
      documents[name] = tasks::StudentProofsLatex(f, layout);
    }
  }
  for (const auto& [name, text] : documents) console::WriteFileSafelyAt(folder / name, text);
  // A notice, not a fault, but sent to standard error so that it does not end up in the table or
  // CSV on standard output.
  Complain(std::to_string(documents.size()) +
           (documents.size() == 1 ? " LaTeX document" : " LaTeX documents") + " written to " +
           o.proofs);
  return true;
}

}  // namespace

// Grades everything first, then reports the troubles, prints the one chosen form of the report,
// and last writes the chart and the proofs. The exit status is put together from three flags:
// problems, read and written.
int Grade(const std::vector<std::string>& args) {
  Options o;
  std::string problem;
  if (!ReadOptions(args, o, problem)) return Usage(problem);

  std::vector<tasks::GradedFile> files;
  // A folder that could not be listed or was empty already counts as a problem, even when every
  // other file is graded without fault.
  bool problems = !Collect(o.names, files);
  // One file that could be read is enough, even if it was then refused as changed: one unreadable
  // file beside a graded one ends in status 1, unreadable files alone in 2.
  bool read = false;
  for (const tasks::GradedFile& file : files) {
    if (file.status != tasks::FileStatus::kUnreadable) read = true;
    if (file.status != tasks::FileStatus::kGraded) {
      problems = true;
      Complain(file.name + ": " + tasks::StatusText(file) +
               (file.status == tasks::FileStatus::kUnreadable ? "" : ": not graded"));
    } else if (file.unproven > 0) {
      // The file stays in the report and its other tasks count, but a recorded task without a
      // proof behind it is enough to raise the exit status to 1.
      problems = true;
      Complain(file.name + ": " + tasks::ProofsText(file) + ": not scored");
    } else if (file.proofs == tasks::ProofsKept::kNotKept) {
      // Told but not counted as a problem, so a class whose files all lack archives can still end
      // with status 0.
      Complain(file.name + ": proofs not kept: graded by the results file alone");
    }
  }
  // With no files at all nothing is printed, not even a CSV header; the reasons are on standard
  // error and the status is 2, since read stayed false.
  if (!files.empty())
    std::cout << (o.csv       ? tasks::GradeCsv(files)
                  : o.summary ? tasks::GradeSummary(files)
                              : tasks::GradeTable(files));
  bool written = true;
  if (!o.svg.empty()) console::WriteFileSafelyAt(o.svg, tasks::GradeChart(files));
  if (!o.proofs.empty()) written = WriteProofs(o, files);
  // Nothing read outweighs problems. Finish is called even when the proofs could not be written,
  // so that the report is flushed and its own failure told; only then does the failed folder turn
  // the status into 2.
  const int status = Finish(!read ? 2 : problems ? 1 : 0);
  return written ? status : 2;
}

}  // namespace teacher
