// Grading a class: each student's results file read and verified exactly as the program reads it
// back, and what it says: the student's name, the tasks with their recorded and reference
// lengths, the error count and the score line the student sees.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.hpp"

namespace tasks {

using base::Text;

/// The largest file taken for a results file. The program writes at most 200 lines of 79
/// characters and a checksum line, some 16 KB.
inline constexpr size_t kLargestResultsFile = 1 << 20;

/// One task line of a results file.
struct GradedTask {
  int taskNumber = 0;
  /// The goal, blanks removed, as the task list shows it.
  Text<80> goal;
  bool hasReference = false;
  int referenceLength = 0;
  /// Solved: the length of the shortest proof recorded for it.
  bool solved = false;
  int recordedLength = 0;

  /// The task as the teacher set it, whatever the student did with it.
  bool SameTask(const GradedTask& other) const {
    return taskNumber == other.taskNumber && goal == other.goal &&
           hasReference == other.hasReference && referenceLength == other.referenceLength;
  }
};

/// What became of one results file.
enum class FileStatus {
  /// Verified and scored.
  kGraded,
  /// The checksum does not match its lines, or it holds what the program never writes.
  kChanged,
  /// No error, name or checksum line: not a results file the program wrote out.
  kIncomplete,
  /// 0 bytes: left by a start that ended in its first dialogues.
  kEmpty,
  /// Larger than kLargestResultsFile.
  kTooLarge,
  /// Missing, a folder, or unreadable: see reason.
  kUnreadable,
};

/// One results file graded.
struct GradedFile {
  /// The name as given (a path, in the file system's UTF-8).
  std::string name;
  FileStatus status = FileStatus::kUnreadable;
  /// For kUnreadable: why, in the operating system's words.
  std::string reason;

  /// For kGraded: the student's name (code page 437, from the name line).
  std::string student;
  /// Every task line, in file order.
  std::vector<GradedTask> tasks;
  int solved = 0;
  int errors = 0;
  /// Every task line has a reference length: the program sums a score and shows its line.
  bool scored = false;
  int scoreTotal = 0;
  int referenceSum = 0;
  /// The score line as the program shows it ("Score: (8-2)/11=55%"); empty when not scored.
  std::string scoreLine;
  /// The percentage of the score line; only when it shows one (the reference lengths add up
  /// to more than 0).
  bool hasPercent = false;
  int percent = 0;
};

/// Verifies and grades the bytes of a results file with the program's own reading, checksum and
/// score. Uses the program's work state, which it leaves reset.
GradedFile GradeContents(std::string name, std::string_view bytes);
/// Reads a file (at most kLargestResultsFile bytes) and grades it.
GradedFile GradeFile(const std::filesystem::path& path);

/// The results files of a folder: regular files whose name ends in ".RES" in any case, in name
/// order. False (reason set) when the folder cannot be listed.
bool ResultsFilesIn(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files,
                    std::string& reason);

/// Why a file was not graded, in a few words ("changed outside Turnstile").
std::string StatusText(const GradedFile& file);

}  // namespace tasks
