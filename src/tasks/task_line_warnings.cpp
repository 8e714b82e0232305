#include "tasks/task_line_warnings.hpp"

#include <optional>

#include "session/work.hpp"
#include "tasks/task_files.hpp"
#include "tasks/task_line.hpp"

namespace tasks {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits from position at on.
std::string DigitsFrom(const std::string& text, size_t at) {
  size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return text.substr(at, end - at);
}

// Whether the digits as written say the number read: leading zeros aside.
bool SaysNumber(const std::string& digits, int read) {
  const size_t first = digits.find_first_not_of('0');
  const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
  return significant == std::to_string(read);
}

}  // namespace

std::string TaskNumberAsWritten(const std::string& line) {
  return DigitsFrom(line, 0);
}

std::vector<LineWarning> CheckTaskLines(const std::vector<std::string>& fileLines) {
  std::vector<LineWarning> warnings;
  for (const KeptLine& kept : KeptLines(fileLines)) {
    // Lines past those a task list takes are reported as such.
    if (kept.kept > kMaxTaskFileLines) break;
    const int lineNumber = static_cast<int>(kept.fileIndex) + 1;
    const std::string& raw = fileLines[kept.fileIndex];
    if (raw.find('$', 1) != std::string::npos)
      warnings.push_back({LineFault::kDollarSign, lineNumber, {}, 0});
    if (!IsTaskLine(kept.line)) continue;
    const TaskLineFields fields = ReadTaskLine(kept.line);
    const std::string number = TaskNumberAsWritten(kept.line.Str());
    // A task number beyond 16 bits is beyond 200 too.
    if (fields.taskNumber < 1 || fields.taskNumber > session::kMaxTaskNumber)
      warnings.push_back({LineFault::kNeverRecorded, lineNumber, number, fields.taskNumber});
    if (fields.hasReference) {
      const std::string line = kept.line.Str();
      const std::string reference = DigitsFrom(line, line.find('/') + 1);
      if (!reference.empty() && !SaysNumber(reference, fields.referenceLength))
        warnings.push_back(
            {LineFault::kNumberOutOfRange, lineNumber, "/" + reference, fields.referenceLength});
    }
    // A goal cut off is refused anyway; any other line must take a result.
    if (!GoalMayBeCut(kept.line) && !WithRecordedLength(kept.line, kLongestRecordedLength))
      warnings.push_back({LineFault::kNoRoomForResult, lineNumber, {}, 0});
  }
  return warnings;
}

}  // namespace tasks
