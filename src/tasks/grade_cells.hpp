// The cells the teacher's reports on a class share: names, scores and lengths of graded files as
// texts, and the files of each task set.
#pragma once

#include <string>
#include <vector>

#include "tasks/grading.hpp"

namespace tasks {

/// A text for a cell on one line: control characters (a file name may hold them) shown as "?".
std::string OneLine(std::string text);
/// The file's name and its student's name (UTF-8), on one line.
std::string FileCell(const GradedFile& file);
std::string StudentCell(const GradedFile& file);
/// "(8-2)/11" and "55%": the two halves of the score line "Score: (8-2)/11=55%"; "-" where
/// there is no score.
std::string ScoreCell(const GradedFile& file);
std::string PercentCell(const GradedFile& file);
/// "2 of 3": the tasks solved.
std::string SolvedCell(const GradedFile& file);

/// The files of a task set (see TaskSets), in order.
std::vector<const GradedFile*> SetMembers(const std::vector<GradedFile>& files,
                                          const std::vector<int>& sets, int set);
/// The highest task set number, 0 when no file was graded.
int SetCount(const std::vector<int>& sets);
/// A report on the class: the part of each task set, a blank line between them, then the
/// notes (GradeNotes).
using SetPart = std::string (*)(const std::vector<const GradedFile*>& members, int set,
                                int setCount);
std::string EverySet(const std::vector<GradedFile>& files, SetPart part);
/// The heading of a task set: "Task set 1 of 2: 3 students, 4 tasks" (without "Task set" when
/// there is one set).
std::string SetHeading(int set, int setCount, size_t students, size_t tasks);

}  // namespace tasks
