// The summary of a class: per task how many solved it and how long their proofs are against the
// reference length, per student the score.
#include <algorithm>

#include "base/cp437.hpp"
#include "tasks/grade_cells.hpp"
#include "tasks/grade_report.hpp"
#include "tasks/text_table.hpp"

namespace tasks {
namespace {

constexpr size_t kWidth = 80;
constexpr size_t kLeastNameWidth = 8;

// The median of the lengths, "-" for none: the middle one, or halfway between the two middle ones.
std::string Median(std::vector<int> lengths) {
  if (lengths.empty()) return "-";
  std::sort(lengths.begin(), lengths.end());
  const size_t n = lengths.size();
  if (n % 2 == 1) return std::to_string(lengths[n / 2]);
  const int twice = lengths[n / 2 - 1] + lengths[n / 2];
  return std::to_string(twice / 2) + (twice % 2 ? ".5" : "");
}

std::string SetSummary(const std::vector<const GradedFile*>& members, int set, int setCount) {
  const std::vector<GradedTask>& tasks = members.front()->tasks;
  std::string out = SetHeading(set, setCount, members.size(), tasks.size()) + "\n\n";
  TextTable perTask;
  perTask.rows.push_back({"TASK", "GOAL", "SOLVED", "MEDIAN", "REFERENCE"});
  perTask.right = {true, false, false, true, true};
  for (size_t k = 0; k < tasks.size(); ++k) {
    std::vector<int> lengths;
    for (const GradedFile* f : members)
      if (f->tasks[k].solved) lengths.push_back(f->tasks[k].recordedLength);
    const GradedTask& t = tasks[k];
    perTask.rows.push_back(
        {std::to_string(t.taskNumber), cp437::ToUtf8(t.goal),
         std::to_string(lengths.size()) + " of " + std::to_string(members.size()), Median(lengths),
         t.hasReference ? std::to_string(t.referenceLength) : "-"});
  }
  perTask.Fit(kWidth, {1}, kLeastNameWidth);
  out += perTask.Text() + "\n";

  TextTable perStudent;
  perStudent.rows.push_back({"STUDENT", "FILE", "SOLVED", "ERRORS", "SCORE", "PERCENT"});
  perStudent.right = {false, false, false, true, false, true};
  for (const GradedFile* f : members)
    perStudent.rows.push_back({StudentCell(*f), FileCell(*f), SolvedCell(*f),
                               std::to_string(f->errors), ScoreCell(*f), PercentCell(*f)});
  perStudent.Fit(kWidth, {0, 1}, kLeastNameWidth);
  return out + perStudent.Text();
}

}  // namespace

std::string GradeSummary(const std::vector<GradedFile>& files) {
  return EverySet(files, SetSummary);
}

}  // namespace tasks
