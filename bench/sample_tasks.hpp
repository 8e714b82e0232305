// The propositional tasks of the sample task file, which the prover's benchmarks time one by one.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "base/text.hpp"
#include "rules/definitions.hpp"
#include "tasks/task_line.hpp"

namespace bench {

struct SampleTask {
  int number = 0;
  /// The goal in the code page.
  std::string goal;
};

inline std::vector<SampleTask> PropositionalSampleTasks() {
  std::vector<SampleTask> found;
  std::ifstream in(std::string(TURNSTILE_DATA_DIR) + "/SAMPLE.TSK", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    const tasks::TaskLineFields task = tasks::ReadTaskLine(base::Text<79>(line));
    if (tasks::GoalLanguageLevel(task.goal) != rules::LanguageLevel::kPropositional) continue;
    found.push_back({task.taskNumber, task.goal.Str()});
  }
  return found;
}

}  // namespace bench
