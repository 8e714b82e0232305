// The grades of a class as a teacher reads them: an aligned table per set of tasks that fits 80
// columns, CSV for a spreadsheet, and a summary of the class.
#pragma once

#include <string>
#include <vector>

#include "tasks/grading.hpp"

namespace tasks {

/// The task sets of the graded files: files whose task lines set the same tasks (numbers, goals
/// and reference lengths) share a set, whatever their students solved. Entry i is the set of
/// files[i], numbered from 1 in the order they first appear; 0 for a file not graded.
std::vector<int> TaskSets(const std::vector<GradedFile>& files);

/// The table: for each task set its tasks, one row per student (file, name, tasks solved,
/// errors, the score and percentage of the score line, the proofs), and each task's recorded
/// length per student in groups of columns that fit 80 columns; then the notes.
std::string GradeTable(const std::vector<GradedFile>& files);

/// The notes after a table or a summary: the recorded tasks without a proof behind them and why,
/// the files whose proofs are not kept, the files that are alike, and the files not graded and
/// why. Empty when there is nothing to note.
std::string GradeNotes(const std::vector<GradedFile>& files);

/// CSV (RFC 4180, CR LF line ends): a header row, then one row per file with the columns file,
/// status, student, task_set, tasks, solved, errors, score_total, reference_sum, percent,
/// score_line, lengths ("task:recorded/reference" of each solved task, separated by blanks),
/// proofs (what became of them), alike (the other files it is alike to, and how), then one
/// column task_N per task number of the class: the recorded length of a solved task, empty
/// otherwise. A name that a spreadsheet would take for a formula (beginning with = + - @) is
/// preceded by "'".
std::string GradeCsv(const std::vector<GradedFile>& files);

/// The class at a glance: for each task set, per task how many solved it and the median of
/// their lengths against the reference length, and per student the tasks solved and the score;
/// then the notes.
std::string GradeSummary(const std::vector<GradedFile>& files);

}  // namespace tasks
