#include "tasks/status.hpp"

#include <algorithm>
#include <string>

#include "console/screen.hpp"
#include "reasoning/truth_table.hpp"
#include "shell/globals.hpp"
#include "shell/messages.hpp"
#include "shell/writer.hpp"
#include "tasks/results_file.hpp"
#include "tasks/task_list.hpp"
#include "tree/node.hpp"

namespace tasks {
namespace {

constexpr int kScoreColumn = 56;

bool IsPropositional(const tree::ProofNode& n) {
  return !n.text.Contains('[') && !n.text.Contains('=');
}

// Proved flags of the subtree; raises the unprovable flag for every propositional sequent that
// is not valid.
void MarkProved(tree::ProofNode& n) {
  n.proved = true;
  if (IsPropositional(n) && !reasoning::SequentIsValid(n.text)) shell::UnprovableFlag = true;
  if (n.ruleName.First() == 'A') return;
  if (n.premiseCount <= 0) {
    n.proved = false;
    return;
  }
  for (int i = 1; i <= tree::FollowedPremises(n); ++i) {
    tree::ProofNode* premise = n.premises[i];
    if (!premise) {
      n.proved = false;
      continue;
    }
    MarkProved(*premise);
    if (!premise->proved) n.proved = false;
  }
}

int TaskShare(int referenceLength, int length) {
  return std::max(2 * referenceLength - length, 0);
}

// Records the length of a finished proof in the task's line, the status row and the score.
void RecordResult() {
  const int task = shell::TaskNumber;
  const int steps = shell::StepCount;
  std::string digits = std::to_string(steps);
  if (digits.size() > 5) digits.resize(5);
  Text<79>& line = TaskList[TaskCurrent];
  if (HasBestLength) {
    if (BestLength[task] <= steps) return;  // an equal or longer proof changes nothing
    if (ScoringActive)
      ScoreTotal += TaskShare(shell::ReferenceLength, steps) -
                    TaskShare(shell::ReferenceLength, BestLength[task]);
    BestLength[task] = static_cast<std::int16_t>(steps);
    int hash = line.Pos('#');
    if (hash == 0) {  // the mark was lost (a line cut at 79 characters): write it anew
      line.Append(Text<2>("  "));
      line.Append("#" + Text<5>(digits));
      return;
    }
    while (line[hash + 1] >= '0' && line[hash + 1] <= '9') line.Delete(hash + 1, 1);
    line.Insert(Text<5>(digits), hash + 1);
    return;
  }
  HasBestLength = true;
  TaskStatus.Set(task, '+');
  if (task <= 50)
    shell::WriteAt(Text<80>("+"), task, shell::StatusRow, 0, shell::kBlue, shell::kGreen);
  BestLength[task] = static_cast<std::int16_t>(steps);
  Text<8> mark = "#" + Text<5>(digits);
  int slash = line.Pos('/');
  if (slash > 0) {
    line.Insert(mark, slash);
  } else {
    line.Append(Text<2>("  "));
    line.Append(mark);
  }
  if (ScoringActive) ScoreTotal += TaskShare(shell::ReferenceLength, steps);
}

}  // namespace

int RoundedPercent(int numerator, int denominator) {
  long long n = 100LL * numerator;
  long long magnitude = (2 * (n < 0 ? -n : n) + denominator) / (2LL * denominator);
  return static_cast<int>(n < 0 ? -magnitude : magnitude);
}

std::string ScoreLineText() {
  std::string line = "Score: (" + std::to_string(ScoreTotal) + "-" +
                     std::to_string(shell::ErrorCount) + ")/" + std::to_string(ReferenceSum);
  // Without reference lengths there is no percentage to show.
  if (ReferenceSum > 0)
    line +=
        "=" + std::to_string(RoundedPercent(ScoreTotal - shell::ErrorCount, ReferenceSum)) + "%";
  return line;
}

void ShowScoreLine() {
  shell::WriteAt(Text<80>(ScoreLineText()), kScoreColumn, shell::StatusRow, 0, shell::kBlue,
                 shell::kGreen);
  // A shorter line than before must not leave the old one's end behind.
  if (console::WhereY() == shell::StatusRow) console::ClrEol();
}

void UpdateProofStatus(tree::ProofNode* node) {
  if (!node) return;
  const bool isRoot = node == shell::Root;
  if (isRoot) shell::UnprovableFlag = false;
  MarkProved(*node);
  if (!isRoot || !node->proved) return;
  shell::WriteAt(shell::Message(10), 1, shell::MessageRow, 80, shell::kBlinkingBlue,
                 shell::kLightGrey);
  if (shell::TaskNumber <= 0 || shell::TaskNumber > kMaxTaskNumber || shell::TeacherHelpUsed)
    return;
  RecordResult();
  if (ScoringActive) ShowScoreLine();
  SaveResults();
}

}  // namespace tasks
