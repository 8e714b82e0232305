// The student's work: the lines of the task or results file being worked through, the task in
// hand with its reference length, the error count and the score. Shared by goal entry, the
// results file, the proof status and scoring; the teacher's grading reads a results file into
// one of its own.
#pragma once

#include <array>
#include <cstdint>

#include "base/text.hpp"

namespace session {

using base::Text;

inline constexpr int kMaxTaskLines = 200;
inline constexpr int kMaxTaskNumber = 200;
inline constexpr int kStatusLength = 60;

struct WorkState {
  /// Lines 0 to 200; line 0 holds message 51 (the student's own goal), lines 1 to TaskLineCount
  /// the file's lines in order.
  std::array<Text<79>, kMaxTaskLines + 1> TaskList{};
  int TaskLineCount = 0;
  /// The results file did not exist when it was named.
  bool NewResultsFile = false;
  Text<80> ResultsFileName;
  Text<80> TaskFileName;
  /// The results file holds the task list: read back and verified, or made and saved. Until
  /// then a new results file is still empty.
  bool ResultsFileReady = false;
  /// The file the task list is read from: the results file itself, or the task file a new one
  /// starts from.
  Text<80> InputFileName;
  /// Recorded proof lengths by task number (1 to 200).
  std::array<std::int16_t, kMaxTaskNumber + 1> BestLength{};
  /// The chosen task line carries a recorded length ("#" field).
  bool HasBestLength = false;
  /// The task list window: line on its first row, highlighted line, window row of the highlight
  /// (always TaskCurrent = TaskTop + TaskRow - 1).
  int TaskTop = 0, TaskCurrent = 0, TaskRow = 1;
  /// Every task line has a reference length; only then is a score summed and shown.
  bool ScoringActive = false;
  /// Sum over solved tasks of max(2 x reference - recorded length, 0), and the sum of all
  /// reference lengths.
  int ScoreTotal = 0, ReferenceSum = 0;
  /// One character per task number: "+" solved, else the number's last digit.
  Text<kStatusLength> TaskStatus;

  /// Number of the current task in the task file; 0 for a goal typed by the student.
  int TaskNumber = 0;
  /// The chosen task line's reference length ("/" field): whether there is one, its value, and
  /// its first three characters as written (shown after the step count).
  bool HasReference = false;
  int ReferenceLength = 0;
  Text<3> ReferenceText;
  /// The student's error counter, saved in the results file.
  int ErrorCount = 0;
  /// True once the student asked the built-in teacher (F10) during the task; the task is then
  /// not scored.
  bool TeacherHelpUsed = false;
  /// True while the tree holds a propositional sequent that is not valid; rule steps are
  /// refused.
  bool UnprovableFlag = false;
};

}  // namespace session
