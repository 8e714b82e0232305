// The task list: the lines of the task or results file being worked through, with the score
// state and the bookkeeping of the task lines. Shared by goal entry, the results file and
// scoring.
#pragma once

#include <array>
#include <cstdint>

#include "console/text.hpp"

namespace tasks {

using console::Text;

inline constexpr int kMaxTaskLines = 200;
inline constexpr int kMaxTaskNumber = 200;
inline constexpr int kStatusLength = 60;

/// Lines 0 to 200; line 0 holds message 51 (the student's own goal), lines 1 to TaskLineCount
/// the file's lines in order.
extern std::array<Text<79>, kMaxTaskLines + 1> TaskList;
extern int TaskLineCount;
/// The results file did not exist when it was named.
extern bool NewResultsFile;
extern Text<80> ResultsFileName;
extern Text<80> TaskFileName;
/// Recorded proof lengths by task number (1 to 200).
extern std::array<std::int16_t, kMaxTaskNumber + 1> BestLength;
/// The chosen task line carries a recorded length ("#" field).
extern bool HasBestLength;
/// The task list window: line on its first row, highlighted line, window row of the highlight
/// (always TaskCurrent = TaskTop + TaskRow - 1).
extern int TaskTop, TaskCurrent, TaskRow;
/// Every task line has a reference length; only then is a score summed and shown.
extern bool ScoringActive;
/// Sum over solved tasks of max(2 x reference - recorded length, 0), and the sum of all
/// reference lengths.
extern int ScoreTotal, ReferenceSum;
/// One character per task number: "+" solved, else the number's last digit.
extern Text<kStatusLength> TaskStatus;

/// Back to an empty task list.
void ResetTaskState();

}  // namespace tasks
