// The grades of a class as a teacher reads them: an aligned table, one per set of tasks, or CSV
// for a spreadsheet.
#pragma once

#include <string>
#include <vector>

#include "tasks/grading.hpp"

namespace tasks {

/// The task sets of the graded files: files whose task lines set the same tasks (numbers, goals
/// and reference lengths) share a set, whatever their students solved. Entry i is the set of
/// files[i], numbered from 1 in the order they first appear; 0 for a file not graded.
std::vector<int> TaskSets(const std::vector<GradedFile>& files);

/// The table: for each task set its tasks and one row per student (file, name, tasks solved,
/// errors, the score and percentage of the score line, each task's recorded length), then the
/// files that were not graded and why. Names and goals in UTF-8.
std::string GradeTable(const std::vector<GradedFile>& files);

/// CSV (RFC 4180, CR LF line ends): a header row, then one row per file with the columns file,
/// status, student, task_set, tasks, solved, errors, score_total, reference_sum, percent,
/// score_line and lengths ("task:recorded/reference" of each solved task, separated by
/// blanks). A name that a spreadsheet would take for a formula (beginning with = + - @) is
/// preceded by "'".
std::string GradeCsv(const std::vector<GradedFile>& files);

}  // namespace tasks
