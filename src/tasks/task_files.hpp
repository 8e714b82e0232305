// Opening and reading the task and results files at start-up: the two file-name dialogues, the
// task list read from a teacher's task file or from the student's own results file (verified by
// its checksum), the status row of task marks and the score.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.hpp"
#include "session/session.hpp"

namespace tasks {

using base::Byte;
using base::Text;

/// A task file gives at most this many lines, so that the error line and the name line always
/// fit into the task list after them.
inline constexpr int kMaxTaskFileLines = 198;
/// The largest task file or results file read: 200 lines of 79 characters are some 16 KB.
inline constexpr std::size_t kLargestTaskFile = std::size_t{1} << 20;
/// The status row shows the marks of task numbers 1 to 50.
inline constexpr int kShownStatusLength = 50;

/// The results-file dialogue and, for a new results file, the task-file dialogue. False after
/// Esc. On success the file LoadTaskList reads is chosen (the results file itself, or the task
/// file), and a new results file exists, empty. A results file that exists but cannot be read
/// is a run-time error: it is never replaced.
bool OpenResultsFiles(session::Session& session);
/// How reading a task or results file into the task list ended.
enum class ListReading {
  Read,
  /// A results file edited by hand: its checksum line does not match, it is not the last line,
  /// or the file holds bytes the program never writes (message 55).
  Changed,
  /// A results file without its error, name or checksum line (message 56).
  Incomplete,
};
/// Reads file contents into the task list, drawing nothing: a task file for a new results file
/// (lines beginning with "$" or "%" left out, recorded lengths blanked, NUL and CR bytes taken
/// as blanks), or an existing results file, verified. Sets ErrorCount from its error line. Line 0
/// becomes the first entry of the list, the message that offers the student's own goal.
ListReading ReadTaskList(session::WorkState& work, const ui::MessageTable& messages,
                         const std::string& contents, bool newResultsFile);
/// Reads the chosen file into the task list. An existing results file must verify (message 55)
/// and hold its error, name and checksum lines (message 56); it is then left untouched. A new
/// one gets the error line and the student's name and is saved at once. Then the status row
/// and the score line are shown. False when the start must fail.
bool LoadTaskList(session::Session& session);

/// The results file a typed name means: everything from its first "." dropped, ".RES" added.
Text<80> ResultsFileNameFor(const Text<80>& typed);
/// The task file a typed name means: ".TSK" added when the name has no ".".
Text<80> TaskFileNameFor(const Text<80>& typed);
/// Reads the number of a checksum line (the text after "$KS="): an optional "-" and decimal
/// digits, nothing else, within 32 bits.
bool ReadChecksumValue(std::string_view text, std::int32_t& value);
/// Puts the list window on its first line and computes the task marks, the recorded lengths,
/// the reference sum and the score from the task lines of the task list.
void SetUpScore(session::WorkState& work);
/// Writes the first 50 task marks at column 1 of the status row, blue on green, 80 wide.
void ShowTaskStatus(const session::WorkState& work);

}  // namespace tasks
