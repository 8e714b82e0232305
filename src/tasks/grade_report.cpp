#include "tasks/grade_report.hpp"

#include <algorithm>

#include "base/cp437.hpp"

namespace tasks {
namespace {

constexpr std::string_view kScorePrefix = "Score: ";

// The columns a text takes on a terminal: one per character (every code page glyph is one
// column wide).
size_t Columns(const std::string& utf8) {
  return static_cast<size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A text for a table cell on one line: control characters (a file name may hold them) shown as
// "?".
std::string OneLine(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

std::string Student(const GradedFile& file) {
  return cp437::ToUtf8(file.student);
}

// "(8-2)/11" and "55%": the two halves of the score line "Score: (8-2)/11=55%".
std::string ScoreOf(const GradedFile& file) {
  std::string line = file.scoreLine;
  if (line.rfind(kScorePrefix, 0) == 0) line.erase(0, kScorePrefix.size());
  return line.substr(0, line.find('='));
}
std::string PercentOf(const GradedFile& file) {
  const size_t equals = file.scoreLine.find('=');
  return equals == std::string::npos ? "-" : file.scoreLine.substr(equals + 1);
}

// An aligned table: cells padded to their column's width, numbers (right-aligned columns) on
// the right, two blanks between columns, no blanks at the ends of the lines.
struct Table {
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> right;

  std::string Text(const std::string& indent = "") const {
    std::vector<size_t> width(right.size(), 0);
    for (const auto& row : rows)
      for (size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], Columns(row[c]));
    std::string out;
    for (const auto& row : rows) {
      std::string line = indent;
      for (size_t c = 0; c < row.size(); ++c) {
        const std::string padding(width[c] - Columns(row[c]), ' ');
        if (c > 0) line += "  ";
        line += right[c] ? padding + row[c] : row[c] + padding;
      }
      line.erase(line.find_last_not_of(' ') + 1);
      out += line + "\n";
    }
    return out;
  }
};

std::string SetText(const std::vector<GradedFile>& files, const std::vector<int>& sets, int set,
                    int setCount) {
  std::vector<const GradedFile*> members;
  for (size_t i = 0; i < files.size(); ++i)
    if (sets[i] == set) members.push_back(&files[i]);
  const std::vector<GradedTask>& tasks = members.front()->tasks;
  std::string out;
  if (setCount > 1) out += "Task set " + std::to_string(set) + " of " + std::to_string(setCount);
  out += (setCount > 1 ? ": " : "") + std::to_string(members.size()) +
         (members.size() == 1 ? " student, " : " students, ") + std::to_string(tasks.size()) +
         (tasks.size() == 1 ? " task\n" : " tasks\n");

  Table list;
  list.right = {false, false, false};
  for (const GradedTask& t : tasks)
    list.rows.push_back({"task " + std::to_string(t.taskNumber), cp437::ToUtf8(t.goal),
                         t.hasReference ? "reference length " + std::to_string(t.referenceLength)
                                        : "no reference length"});
  out += list.Text("  ") + "\n";

  Table table;
  table.rows.push_back({"FILE", "STUDENT", "SOLVED", "ERRORS", "SCORE", "PERCENT"});
  table.right = {false, false, false, true, false, true};
  for (const GradedTask& t : tasks) {
    table.rows.front().push_back(std::to_string(t.taskNumber));
    table.right.push_back(true);
  }
  bool unscored = false;
  for (const GradedFile* file : members) {
    std::vector<std::string> row = {
        OneLine(file->name),
        OneLine(Student(*file)),
        std::to_string(file->solved) + " of " + std::to_string(file->tasks.size()),
        std::to_string(file->errors),
        file->scored ? ScoreOf(*file) : "-",
        file->scored ? PercentOf(*file) : "-"};
    unscored = unscored || !file->scored;
    for (const GradedTask& t : file->tasks)
      row.push_back(t.solved ? std::to_string(t.recordedLength) : "-");
    table.rows.push_back(row);
  }
  out += table.Text();
  if (unscored)
    out += "No score: a task has no reference length, so Turnstile shows no score line.\n";
  return out;
}

// A CSV field, quoted when it holds a comma, a quote or a line end (quotes doubled).
std::string Field(const std::string& text) {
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
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    return Field("'" + text);
  return Field(text);
}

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

}  // namespace

std::vector<int> TaskSets(const std::vector<GradedFile>& files) {
  std::vector<int> sets(files.size(), 0);
  std::vector<const std::vector<GradedTask>*> known;
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].status != FileStatus::kGraded) continue;
    const std::vector<GradedTask>& tasks = files[i].tasks;
    auto same = [&](const std::vector<GradedTask>* other) {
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
  const std::vector<int> sets = TaskSets(files);
  const int setCount = sets.empty() ? 0 : *std::max_element(sets.begin(), sets.end());
  std::string out;
  for (int set = 1; set <= setCount; ++set) {
    if (set > 1) out += "\n";
    out += SetText(files, sets, set, setCount);
  }
  Table failed;
  failed.right = {false, false};
  for (const GradedFile& file : files)
    if (file.status != FileStatus::kGraded)
      failed.rows.push_back({OneLine(file.name), StatusText(file)});
  if (!failed.rows.empty()) {
    if (!out.empty()) out += "\n";
    out += "Not graded:\n" + failed.Text("  ");
  }
  return out;
}

std::string GradeCsv(const std::vector<GradedFile>& files) {
  const std::vector<int> sets = TaskSets(files);
  std::string out =
      "file,status,student,task_set,tasks,solved,errors,score_total,reference_sum,percent,"
      "score_line,lengths\r\n";
  for (size_t i = 0; i < files.size(); ++i) {
    const GradedFile& f = files[i];
    std::vector<std::string> fields = {TextField(f.name), Field(StatusText(f))};
    if (f.status == FileStatus::kGraded) {
      const bool percent = f.scored && f.hasPercent;
      fields.insert(
          fields.end(),
          {TextField(Student(f)), std::to_string(sets[i]), std::to_string(f.tasks.size()),
           std::to_string(f.solved), std::to_string(f.errors),
           f.scored ? std::to_string(f.scoreTotal) : "",
           f.scored ? std::to_string(f.referenceSum) : "", percent ? std::to_string(f.percent) : "",
           Field(f.scoreLine), Field(Lengths(f))});
    } else {
      fields.resize(12);
    }
    std::string line;
    for (size_t k = 0; k < fields.size(); ++k) line += (k ? "," : "") + fields[k];
    out += line + "\r\n";
  }
  return out;
}

}  // namespace tasks
