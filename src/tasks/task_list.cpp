/*
 * Defines the task list state that the rest of the program shares, and ResetTaskState, which
 * returns all of it to its starting values.
 */
#include "tasks/task_list.hpp"

namespace tasks {

std::array<Text<79>, kMaxTaskLines + 1> TaskList;
int TaskLineCount = 0;
bool NewResultsFile = false;
Text<80> ResultsFileName;
Text<80> TaskFileName;
std::array<std::int16_t, kMaxTaskNumber + 1> BestLength{};
bool HasBestLength = false;
int TaskTop = 0, TaskCurrent = 0, TaskRow = 1;
bool ScoringActive = false;
int ScoreTotal = 0, ReferenceSum = 0;
Text<kStatusLength> TaskStatus;

// A variable added above must be cleared here too, or its value carries over.
void ResetTaskState() {
  TaskList.fill(Text<79>());
  TaskLineCount = 0;
  NewResultsFile = false;
  ResultsFileName = Text<80>();
  TaskFileName = Text<80>();
  BestLength.fill(0);
  HasBestLength = false;
  TaskTop = 0;
  TaskCurrent = 0;
  // Row 1 with both lines at 0 keeps TaskCurrent = TaskTop + TaskRow - 1.
  TaskRow = 1;
  ScoringActive = false;
  ScoreTotal = 0;
  ReferenceSum = 0;
  TaskStatus = Text<kStatusLength>();
}

}  // namespace tasks
