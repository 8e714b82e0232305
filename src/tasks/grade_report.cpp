/*
 * Writes the class results as a text table for reading and as CSV for a spreadsheet. TaskSets
 * first groups the files by equal task lists; GradeTable then has EverySet call SetText per group
 * and add GradeNotes, while GradeCsv writes one row per file across the groups. Lengths without a
 * proof are marked in the table, explained in the notes and left out of the CSV's length columns.
 */
#include "tasks/grade_report.hpp"

#include <algorithm>
#include <set>

#include "base/cp437.hpp"
#include "tasks/grade_cells.hpp"
#include "tasks/likeness.hpp"
#include "tasks/text_table.hpp"

namespace tasks {
namespace {

constexpr size_t kWidth = 80;
// No name column is cut narrower than this to make a table fit.
constexpr size_t kLeastNameWidth = 8;

// A task's recorded length: "-" when not recorded, with "!" when it has no proof behind it.
std::string LengthCell(const GradedTask& t) {
  // A task can be recorded yet unsolved, which gives for example "12!"; "-" means that nothing was
  // recorded.
  if (!t.recorded) return "-";
  return std::to_string(t.recordedLength) + (t.solved ? "" : "!");
}

std::string TaskListText(const std::vector<GradedTask>& tasks) {
  TextTable list;
  list.right = {false, false, false};
  for (const GradedTask& t : tasks)
    list.rows.push_back({"task " + std::to_string(t.taskNumber), cp437::ToUtf8(t.goal),
                         t.hasReference ? "reference length " + std::to_string(t.referenceLength)
                                        : "no reference length"});
  // Only the goal column, index 1, may be cut. The last argument, 2, is the indent that Text adds
  // on the next line.
  list.Fit(kWidth, {1}, kLeastNameWidth, 2);
  return list.Text("  ");
}

// The recorded lengths, one row per file, the task columns in groups that fit the width.
std::string LengthsText(const std::vector<const GradedFile*>& members,
                        const std::vector<GradedTask>& tasks, size_t fileWidth) {
  std::vector<std::string> names;
  // Names are cut to the width of the FILE column in the table above, so both tables show a file
  // alike.
  for (const GradedFile* f : members) names.push_back(CutTo(FileCell(*f), fileWidth));
  size_t nameWidth = Columns("FILE");
  for (const std::string& n : names) nameWidth = std::max(nameWidth, Columns(n));
  std::string out;
  size_t first = 0;
  // Each round prints one group of task columns and moves first to the column that did not fit.
  while (first < tasks.size()) {
    TextTable group;
    group.rows.push_back({"FILE"});
    group.right = {false};
    for (const std::string& n : names) group.rows.push_back({n});
    size_t used = nameWidth;
    size_t k = first;
    for (; k < tasks.size(); ++k) {
      std::vector<std::string> column = {std::to_string(tasks[k].taskNumber)};
      for (const GradedFile* f : members) column.push_back(LengthCell(f->tasks[k]));
      size_t width = 0;
      for (const std::string& cell : column) width = std::max(width, Columns(cell));
      // The test k > first lets the first column in even when it is too wide; without it the loop
      // would not advance. With names 8 wide and cells 2 wide a column costs 4, so 18 columns fill
      // the 80 and the 19th opens a new group.
      if (k > first && used + 2 + width > kWidth) break;
      used += 2 + width;
      group.right.push_back(true);
      // Row 0 is the heading and row r belongs to member r - 1, the order in which column was
      // filled.
      for (size_t r = 0; r < column.size(); ++r) group.rows[r].push_back(column[r]);
    }
    out += (first > 0 ? "\n" : "") + group.Text();
    first = k;
  }
  return out;
}

std::string SetText(const std::vector<const GradedFile*>& members, int set, int setCount) {
  const std::vector<GradedTask>& tasks = members.front()->tasks;
  std::string out = SetHeading(set, setCount, members.size(), tasks.size()) + "\n";
  out += TaskListText(tasks) + "\n";

  TextTable table;
  table.rows.push_back({"FILE", "STUDENT", "SOLVED", "ERRORS", "SCORE", "PERCENT", "PROOFS"});
  // One flag per column, in the order of the headings: ERRORS and PERCENT are set to the right.
  table.right = {false, false, false, true, false, true, false};
  bool unscored = false, unproven = false;
  for (const GradedFile* file : members) {
    table.rows.push_back({FileCell(*file), StudentCell(*file), SolvedCell(*file),
                          std::to_string(file->errors), ScoreCell(*file), PercentCell(*file),
                          ProofsText(*file, true)});
    unscored = unscored || !file->scored;
    unproven = unproven || file->unproven > 0;
  }
  // STUDENT and FILE are the columns that may shrink. This has to come before Widths is read for
  // the table of lengths.
  table.Fit(kWidth, {1, 0}, kLeastNameWidth);
  out += table.Text() + "\n";
  out += LengthsText(members, tasks, table.Widths()[0]);
  if (unproven) out += "A length with ! has no proof behind it and is not scored.\n";
  if (unscored)
    out += "No score: a task has no reference length, so Turnstile shows no score line.\n";
  return out;
}

// A CSV field, quoted when it holds a comma, a quote or a line end (quotes doubled).
std::string Field(const std::string& text) {
  // A text such as say "hi" becomes "say ""hi"""; one without special characters is returned bare.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// A text field that a spreadsheet shows as text: one that begins like a formula gets a "'".
std::string TextField(const std::string& text) {
  // The apostrophe is added before Field quotes, so it ends up inside the quotes: -a,b becomes
  // "'-a,b".
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    return Field("'" + text);
  return Field(text);
}

// Number, recorded length and reference length of the solved tasks, such as "3:12/10 5:7/-", where
// "-" stands for no reference.
std::string Lengths(const GradedFile& file) {
  std::string out;
  for (const GradedTask& t : file.tasks) {
    if (!t.solved) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(t.taskNumber) + ":" + std::to_string(t.recordedLength) + "/" +
           (t.hasReference ? std::to_string(t.referenceLength) : "-");
  }
  return out;
}

// For each file the others it is alike to: "bert.RES: the same file; carl.RES: ...".
std::vector<std::string> AlikeFields(const std::vector<GradedFile>& files) {
  // One entry per file, in the same order; it stays empty for a file that is like no other.
  std::vector<std::string> alike(files.size());
  auto add = [&](size_t i, size_t other, const Likeness& l) {
    if (!alike[i].empty()) alike[i] += "; ";
    alike[i] += files[other].name + ": " + LikenessText(l);
  };
  // A pair is found once but entered twice, so that each of the two rows names the other file.
  for (const Likeness& l : FindLikenesses(files)) {
    add(l.first, l.second, l);
    add(l.second, l.first, l);
  }
  return alike;
}

}  // namespace

// Sets are numbered in the order in which their first file appears. Files with task lists A, B,
// one not graded, and A again give 1, 2, 0, 1.
std::vector<int> TaskSets(const std::vector<GradedFile>& files) {
  std::vector<int> sets(files.size(), 0);
  // Points into files instead of copying the lists, which holds because files does not change
  // during the call.
  std::vector<const std::vector<GradedTask>*> known;
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].status != FileStatus::kGraded) continue;
    const std::vector<GradedTask>& tasks = files[i].tasks;
    auto same = [&](const std::vector<GradedTask>* other) {
      // Given both ends, std::equal also compares the lengths, so a list that is only the
      // beginning of another is a different set. The order of the tasks counts as well.
      return std::equal(tasks.begin(), tasks.end(), other->begin(), other->end(),
                        [](const GradedTask& a, const GradedTask& b) { return a.SameTask(b); });
    };
    const auto found = std::find_if(known.begin(), known.end(), same);
    if (found != known.end()) {
      sets[i] = static_cast<int>(found - known.begin()) + 1;
    } else {
      known.push_back(&tasks);
      sets[i] = static_cast<int>(known.size());
    }
  }
  return sets;
}

std::string GradeTable(const std::vector<GradedFile>& files) {
  return EverySet(files, SetText);
}

std::string GradeNotes(const std::vector<GradedFile>& files) {
  TextTable unproven, notKept, alike, failed;
  unproven.right = {false, false};
  notKept.right = {false};
  alike.right = {false, false, false};
  failed.right = {false, false};
  for (const GradedFile& file : files) {
    // A file that was not graded appears just under the last heading, with its status as the
    // reason.
    if (file.status != FileStatus::kGraded) {
      failed.rows.push_back({FileCell(file), StatusText(file)});
      continue;
    }
    for (const GradedTask& t : file.tasks)
      if (t.recorded && !t.noProof.empty())
        unproven.rows.push_back(
            {FileCell(file), "task " + std::to_string(t.taskNumber) + ": " + t.noProof});
    if (file.proofs == ProofsKept::kNotKept) notKept.rows.push_back({FileCell(file)});
  }
  for (const Likeness& l : FindLikenesses(files))
    alike.rows.push_back({FileCell(files[l.first]), FileCell(files[l.second]), LikenessText(l)});
  std::string out;
  // Prints nothing for an empty table and puts a blank line before every part but the first. If no
  // part has rows the result is empty, which EverySet tests before adding its own blank line.
  auto part = [&](const std::string& heading, const TextTable& table) {
    if (table.rows.empty()) return;
    out += (out.empty() ? "" : "\n") + heading + "\n" + table.Text("  ");
  };
  part("No proof behind, not scored:", unproven);
  part("Proofs not kept (no .PRS file beside it), graded by the results file alone:", notKept);
  part("Alike, worth a look:", alike);
  part("Not graded:", failed);
  return out;
}

std::string GradeCsv(const std::vector<GradedFile>& files) {
  const std::vector<int> sets = TaskSets(files);
  // Distinct task numbers of the whole class in ascending order, so every row gets the same task
  // columns. Two sets may use one number for different tasks; the task_set field tells them apart.
  std::set<int> numbers;
  for (const GradedFile& f : files)
    for (const GradedTask& t : f.tasks) numbers.insert(t.taskNumber);
  const std::vector<std::string> alike = AlikeFields(files);
  std::string out =
      "file,status,student,task_set,tasks,solved,errors,score_total,reference_sum,percent,"
      "score_line,lengths,proofs,alike";
  for (int n : numbers) out += ",task_" + std::to_string(n);
  out += "\r\n";
  for (size_t i = 0; i < files.size(); ++i) {
    const GradedFile& f = files[i];
    std::vector<std::string> fields = {TextField(f.name), Field(StatusText(f))};
    if (f.status == FileStatus::kGraded) {
      const bool percent = f.scored && f.hasPercent;
      // These twelve fields and the two before them must stay in the order of the header's
      // fourteen names.
      fields.insert(
          fields.end(),
          {TextField(cp437::ToUtf8(f.student)), std::to_string(sets[i]),
           std::to_string(f.tasks.size()), std::to_string(f.solved), std::to_string(f.errors),
           f.scored ? std::to_string(f.scoreTotal) : "",
           f.scored ? std::to_string(f.referenceSum) : "", percent ? std::to_string(f.percent) : "",
           Field(f.scoreLine), Field(Lengths(f)), Field(ProofsText(f)), TextField(alike[i])});
      for (int n : numbers) {
        const auto t = std::find_if(f.tasks.begin(), f.tasks.end(),
                                    [n](const GradedTask& t) { return t.taskNumber == n; });
        // Blank both when the file has no task of this number and when the task is not solved.
        fields.push_back(t != f.tasks.end() && t->solved ? std::to_string(t->recordedLength) : "");
      }
    } else {
      // Keeps name and status and fills the rest with empty fields, so the row is as wide as the
      // others: 17 fields with 3 task numbers. The 14 has to follow any change to the fixed
      // columns.
      fields.resize(14 + numbers.size());
    }
    std::string line;
    for (size_t k = 0; k < fields.size(); ++k) line += (k ? "," : "") + fields[k];
    out += line + "\r\n";
  }
  return out;
}

}  // namespace tasks
