// The teacher's grading of a class: every results file named, or every one in a folder,
// verified as the program verifies it and shown as a table or as CSV.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "commands.hpp"
#include "tasks/grade_report.hpp"
#include "tasks/grading.hpp"
#include "ui/messages.hpp"

namespace teacher {

const char* const kGradeHelp = R"(turnstile-teacher grade [--csv] FILE.RES... | FOLDER

Grades the results files (.RES) of a class: each file named, and every file of
a named folder whose name ends in .RES (in any case), in name order. Each file
is verified as the student program verifies it when it is read back: a file
whose checksum line does not match its lines, or that holds what the program
never writes, is "changed outside Turnstile" and is not graded. Nor are a file
without its error, name or checksum line, an empty file (left by a start that
ended before the student's name), a file larger than 1 MiB, and one that
cannot be read. Every file not graded is also named on standard error; the
others are still graded.

The table has one part per set of tasks: files whose task lines set the same
tasks (numbers, goals, reference lengths) share a set, so a student who worked
from another class's task file shows in a part of its own. Each part lists its
tasks, then one row per student:
  FILE     the results file
  STUDENT  the name the student typed
  SOLVED   how many of the tasks have a recorded length
  ERRORS   the error count (rule steps tried on an unprovable sequent)
  SCORE    "(S-E)/R" and PERCENT "P%": the program's score line, "Score:
           (S-E)/R=P%", with S the sum over solved tasks of twice the reference
           length less the recorded length (never below 0), R the sum of the
           reference lengths; "-" where the program shows no score (a task
           without a reference length)
  1 2 ...  for each task, the recorded length of the student's shortest proof,
           "-" when not solved
The files not graded follow, each with the reason.

With --csv the output is CSV (RFC 4180: fields with a comma, a quote or a line
end in quotes, quotes doubled, lines ended by CR LF), a header row and one row
per file, with the columns
  file, status ("graded", "changed outside Turnstile", ...), student, task_set
  (the number of the part of the table), tasks, solved, errors, score_total
  (S), reference_sum (R), percent (P), score_line, lengths (each solved task
  as "task:recorded/reference", separated by blanks).
Fields other than file and status are empty for a file not graded, the score
fields when there is no score. A file or student name that begins with = + -
or @ is preceded by ' so that a spreadsheet does not take it for a formula.

Exit status: 0 when every file was graded, 1 when some were not, 2 when no file
could be read (or a folder holds no results files and nothing else was named).
)";

int Grade(const std::vector<std::string>& args) {
  bool csv = false;
  std::vector<std::string> names;
  for (const std::string& arg : args) {
    if (arg == "--csv") {
      csv = true;
    } else if (arg.size() > 1 && arg[0] == '-' && names.empty()) {
      return Usage("grade: unknown option \"" + arg + "\"");
    } else {
      names.push_back(arg);
    }
  }
  if (names.empty()) return Usage("grade takes results files or a folder");

  std::vector<tasks::GradedFile> files;
  bool problems = false;
  for (const std::string& name : names) {
    std::error_code ec;
    if (!std::filesystem::is_directory(name, ec)) {
      files.push_back(tasks::GradeFile(name));
      continue;
    }
    std::vector<std::filesystem::path> found;
    std::string reason;
    if (!tasks::ResultsFilesIn(name, found, reason)) {
      Complain(name + ": the folder cannot be read: " + reason);
      problems = true;
      continue;
    }
    if (found.empty()) {
      Complain(name + ": the folder holds no results files (.RES)");
      problems = true;
    }
    for (const std::filesystem::path& path : found) files.push_back(tasks::GradeFile(path));
  }

  bool read = false;
  for (const tasks::GradedFile& file : files) {
    if (file.status != tasks::FileStatus::kUnreadable) read = true;
    if (file.status == tasks::FileStatus::kGraded) continue;
    problems = true;
    Complain(file.name + ": " + tasks::StatusText(file) +
             (file.status == tasks::FileStatus::kUnreadable ? "" : ": not graded"));
  }
  if (!files.empty()) std::cout << (csv ? tasks::GradeCsv(files) : tasks::GradeTable(files));
  return Finish(!read ? 2 : problems ? 1 : 0);
}

}  // namespace teacher
