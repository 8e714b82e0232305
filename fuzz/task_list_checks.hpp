// What the fuzz targets of the task-file and results-file readers check after a reading: the
// results file saved from the task list reads back as the same list, and every goal that
// choosing a task lets through is one the program can work on without an internal error.
#pragma once

#include <array>
#include <string>

#include "base/cp437.hpp"
#include "console/backend.hpp"
#include "console/errors.hpp"
#include "formula/syntax.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/truth_table.hpp"
#include "rules/axioms.hpp"
#include "session/work.hpp"
#include "tasks/results_file.hpp"
#include "tasks/task_files.hpp"
#include "tasks/task_line.hpp"
#include "ui/messages.hpp"

namespace fuzz_checks {

using base::Text;
using session::WorkState;

inline void Expect(bool condition) {
  if (!condition) __builtin_trap();
}

// The internal error waits for a key before it ends the program: there is always one.
struct EndlessKeys : console::Backend {
  console::KeyPress ReadKey() override { return console::OrdinaryKey(13); }
  void Bell() override {}
};

inline void SetUpOnce() {
  static EndlessKeys keys;
  static const bool ready = [] {
    console::SetBackend(&keys);
    return true;
  }();
  (void)ready;
}

// The message table as the program has it before its message file is read.
inline const ui::MessageTable& Messages() {
  static const ui::MessageTable messages;
  return messages;
}

// The task list read from the bytes into a fresh work state.
inline tasks::ListReading Read(WorkState& work, const std::string& bytes, bool newFile) {
  work = {};
  return tasks::ReadTaskList(work, Messages(), bytes, newFile);
}

// Saving the task list and reading the file back gives the same list, error count and file.
inline void ExpectSavedFileReadsBack(WorkState& work) {
  const std::string saved = tasks::ResultsFileContents(work);
  Expect(saved.find('\0') == std::string::npos);
  WorkState again;
  Expect(Read(again, saved, false) == tasks::ListReading::Read);
  Expect(again.TaskLineCount == work.TaskLineCount && again.ErrorCount == work.ErrorCount);
  for (int i = 1; i <= work.TaskLineCount; ++i) Expect(again.TaskList[i] == work.TaskList[i]);
  Expect(tasks::ResultsFileContents(again) == saved);
}

// The work a chosen goal meets at once: the axiom test of command A, the text operations of
// the rule menu and the truth tables of a propositional goal.
inline void ExerciseGoal(const Text<80>& goal) {
  Text<2> name;
  formula::NotAFormula fault;
  rules::RecogniseAxiom(goal, formula::Arities{}, name, fault);
  const Text<80> succedent = formula::Succedent(goal);
  formula::MainConnective(succedent, fault);
  formula::LastAntecedentFormula(goal);
  formula::FullyParenthesize(succedent, fault);
  Expect(!fault.found);
  if (tasks::GoalLanguageLevel(goal) == rules::LanguageLevel::kPropositional)
    reasoning::SequentIsValid(goal);
}

// The score over the task lines, and every task's goal as choosing the task checks it.
inline void ExerciseTaskLines(WorkState& work) {
  tasks::SetUpScore(work);
  Expect(work.TaskStatus.Length() <= session::kStatusLength);
  for (int i = 1; i <= work.TaskLineCount; ++i) {
    const Text<79>& line = work.TaskList[i];
    if (!tasks::IsTaskLine(line)) continue;
    const tasks::TaskLineFields fields = tasks::ReadTaskLine(line);
    if (!tasks::CheckTaskGoal(line, fields.goal, formula::Arities{}).ok) continue;
    if (!fields.goal.Contains(cp437::kTurnstile)) continue;
    ExerciseGoal(fields.goal);
  }
}

}  // namespace fuzz_checks
