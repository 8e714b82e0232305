/*
 * Turns the fields of a graded file into short texts and splits a class into its task sets, so
 * that the table and the chart show the same values. EverySet is the frame of a report: it numbers
 * the sets, calls the given part for each and appends the notes.
 */
#include "tasks/grade_cells.hpp"

#include <algorithm>
#include <string_view>

#include "base/cp437.hpp"
#include "tasks/grade_report.hpp"

namespace tasks {

std::string OneLine(std::string text) {
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and turn
  // into "?".
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

std::string FileCell(const GradedFile& file) {
  return OneLine(file.name);
}

std::string StudentCell(const GradedFile& file) {
  return OneLine(cp437::ToUtf8(file.student));
}

std::string ScoreCell(const GradedFile& file) {
  if (!file.scored) return "-";
  constexpr std::string_view kScorePrefix = "Score: ";
  std::string line = file.scoreLine;
  // Searching from position 0 only makes this a starts-with test; a line without the prefix stays
  // whole.
  if (line.rfind(kScorePrefix, 0) == 0) line.erase(0, kScorePrefix.size());
  // Without "=" find gives npos and the whole rest is returned, while PercentCell gives "-".
  return line.substr(0, line.find('='));
}

std::string PercentCell(const GradedFile& file) {
  const size_t equals = file.scoreLine.find('=');
  return !file.scored || equals == std::string::npos ? "-" : file.scoreLine.substr(equals + 1);
}

std::string SolvedCell(const GradedFile& file) {
  return std::to_string(file.solved) + " of " + std::to_string(file.tasks.size());
}

std::vector<const GradedFile*> SetMembers(const std::vector<GradedFile>& files,
                                          const std::vector<int>& sets, int set) {
  // The pointers refer into files, which must outlive them unchanged; sets must be as long as
  // files.
  std::vector<const GradedFile*> members;
  for (size_t i = 0; i < files.size(); ++i)
    if (sets[i] == set) members.push_back(&files[i]);
  return members;
}

int SetCount(const std::vector<int>& sets) {
  // TaskSets numbers the sets from 1 without gaps, so the highest number is also the count. Files
  // not graded have 0.
  return sets.empty() ? 0 : *std::max_element(sets.begin(), sets.end());
}

std::string EverySet(const std::vector<GradedFile>& files, SetPart part) {
  const std::vector<int> sets = TaskSets(files);
  const int setCount = SetCount(sets);
  std::string out;
  for (int set = 1; set <= setCount; ++set)
    out += (set > 1 ? "\n" : "") + part(SetMembers(files, sets, set), set, setCount);
  const std::string notes = GradeNotes(files);
  return out + (!out.empty() && !notes.empty() ? "\n" : "") + notes;
}

std::string SetHeading(int set, int setCount, size_t students, size_t tasks) {
  std::string out;
  if (setCount > 1)
    out += "Task set " + std::to_string(set) + " of " + std::to_string(setCount) + ": ";
  return out + std::to_string(students) + (students == 1 ? " student, " : " students, ") +
         std::to_string(tasks) + (tasks == 1 ? " task" : " tasks");
}

}  // namespace tasks
