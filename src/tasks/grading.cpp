#include "tasks/grading.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "console/files.hpp"
#include "tasks/status.hpp"
#include "tasks/task_files.hpp"
#include "tasks/task_line.hpp"

namespace tasks {
namespace {

const Text<9> kNameLinePrefix("%STUDENT=");

// The student's name from the name line (the last line the program writes).
std::string StudentName(const session::WorkState& work) {
  for (int i = work.TaskLineCount; i >= 1; --i) {
    const Text<79>& line = work.TaskList[i];
    if (line.Left(kNameLinePrefix.Length()) == kNameLinePrefix)
      return line.From(kNameLinePrefix.Length() + 1).Str();
  }
  return {};
}

}  // namespace

GradedFile GradeContents(std::string name, std::string_view bytes) {
  GradedFile file;
  file.name = std::move(name);
  if (bytes.empty()) {
    file.status = FileStatus::kEmpty;
    return file;
  }
  if (bytes.size() > kLargestResultsFile) {
    file.status = FileStatus::kTooLarge;
    return file;
  }
  // The file is read as the program reads it back, into work of its own; the first line of the
  // task list (the offer of an own goal) is no part of a file.
  session::WorkState work;
  static const ui::MessageTable kDefaultMessages;
  switch (ReadTaskList(work, kDefaultMessages, std::string(bytes), false)) {
    case ListReading::Changed:
      file.status = FileStatus::kChanged;
      break;
    case ListReading::Incomplete:
      file.status = FileStatus::kIncomplete;
      break;
    case ListReading::Read:
      file.status = FileStatus::kGraded;
      break;
  }
  if (file.status != FileStatus::kGraded) return file;
  SetUpScore(work);
  for (int i = 1; i <= work.TaskLineCount; ++i) {
    const Text<79>& line = work.TaskList[i];
    if (!IsTaskLine(line)) continue;
    const TaskLineFields fields = ReadTaskLine(line);
    GradedTask task;
    task.taskNumber = fields.taskNumber;
    task.goal = fields.goal;
    task.hasReference = fields.hasReference;
    task.referenceLength = fields.referenceLength;
    task.solved = fields.hasBestLength;
    task.recordedLength = fields.bestLength;
    if (task.solved) ++file.solved;
    file.tasks.push_back(task);
  }
  file.student = StudentName(work);
  file.errors = work.ErrorCount;
  file.scored = work.ScoringActive;
  file.scoreTotal = work.ScoreTotal;
  file.referenceSum = work.ReferenceSum;
  if (file.scored) {
    file.scoreLine = ScoreLineText(work);
    file.hasPercent = work.ReferenceSum > 0;
    if (file.hasPercent)
      file.percent = RoundedPercent(work.ScoreTotal - work.ErrorCount, work.ReferenceSum);
  }
  return file;
}

GradedFile GradeFile(const std::filesystem::path& path) {
  const console::FileRead read = console::ReadRegularFileAt(path, kLargestResultsFile);
  if (!read.Ok()) {
    GradedFile file;
    file.name = path.string();
    file.status = read.fault == console::ReadFault::kTooLarge ? FileStatus::kTooLarge
                                                              : FileStatus::kUnreadable;
    file.reason = read.Explanation();
    return file;
  }
  return GradeContents(path.string(), read.contents);
}

bool ResultsFilesIn(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files,
                    std::string& reason) {
  files.clear();
  std::error_code ec;
  std::filesystem::directory_iterator entries(folder, ec);
  for (std::filesystem::directory_iterator end; !ec && entries != end; entries.increment(ec)) {
    std::error_code kindError;
    if (!entries->is_regular_file(kindError)) continue;
    std::string extension = entries->path().extension().string();
    for (char& c : extension) c = static_cast<char>(cp437::UpperCase(static_cast<Byte>(c)));
    // "class/ann.RES", and "ann.RES" for a file of the current folder.
    if (extension == ".RES") files.push_back(entries->path().lexically_normal());
  }
  if (ec) {
    reason = ec.message();
    return false;
  }
  std::sort(files.begin(), files.end());
  return true;
}

std::string StatusText(const GradedFile& file) {
  switch (file.status) {
    case FileStatus::kGraded:
      return "graded";
    case FileStatus::kChanged:
      return "changed outside Turnstile";
    case FileStatus::kIncomplete:
      return "not a results file: its error, name or checksum line is missing";
    case FileStatus::kEmpty:
      return "empty";
    case FileStatus::kTooLarge:
      return "too large for a results file";
    case FileStatus::kUnreadable:
      return "cannot be read: " + file.reason;
  }
  return {};
}

}  // namespace tasks
