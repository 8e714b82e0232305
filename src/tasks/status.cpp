#include "tasks/status.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "base/message_numbers.hpp"
#include "console/screen.hpp"
#include "reasoning/truth_table.hpp"
#include "rules/axioms.hpp"
#include "tasks/proof_archive.hpp"
#include "tasks/results_file.hpp"
#include "tasks/task_line.hpp"
#include "tree/navigate.hpp"
#include "tree/node.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace tasks {
namespace {

using base::Text;

constexpr int kScoreColumn = 56;

bool IsPropositional(const tree::ProofNode& n) {
  return !n.text.Contains('[') && !n.text.Contains('=');
}

// Proved flags of the subtree; raises the unprovable flag for every propositional sequent that
// is not valid.
void MarkProved(session::WorkState& work, tree::ProofNode& n) {
  n.proved = true;
  if (IsPropositional(n) && !reasoning::SequentIsValid(n.text)) work.UnprovableFlag = true;
  if (rules::IsAxiomName(n.ruleName)) return;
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
    MarkProved(work, *premise);
    if (!premise->proved) n.proved = false;
  }
}

int TaskShare(int referenceLength, int length) {
  return std::max(2 * referenceLength - length, 0);
}

// Writes the recorded length into the task's line. A line too full to hold it keeps what it
// says, the reference length above all, and the result stays in the session alone.
void WriteRecordedLength(Text<79>& line, const std::string& digits) {
  if (const std::optional<Text<79>> recorded = WithRecordedLength(line, digits)) line = *recorded;
}

// Records the length of a finished proof in the task's line, the status row and the score. False
// when it records nothing (a proof no shorter than the one recorded).
bool RecordResult(session::WorkState& work, const tree::ProofState& proof) {
  const int task = work.TaskNumber;
  const int steps = proof.StepCount;
  std::string digits = std::to_string(steps);
  if (digits.size() > 5) digits.resize(5);
  Text<79>& line = work.TaskList[work.TaskCurrent];
  if (work.HasBestLength) {
    if (work.BestLength[task] <= steps) return false;  // an equal or longer proof changes nothing
    if (work.ScoringActive)
      work.ScoreTotal += TaskShare(work.ReferenceLength, steps) -
                         TaskShare(work.ReferenceLength, work.BestLength[task]);
    work.BestLength[task] = static_cast<std::int16_t>(steps);
    WriteRecordedLength(line, digits);
    return true;
  }
  work.HasBestLength = true;
  work.TaskStatus.Set(task, '+');
  if (task <= 50) ui::WriteAt(Text<80>("+"), task, ui::StatusRow, 0, ui::kBlue, ui::kGreen);
  work.BestLength[task] = static_cast<std::int16_t>(steps);
  WriteRecordedLength(line, digits);
  if (work.ScoringActive) work.ScoreTotal += TaskShare(work.ReferenceLength, steps);
  return true;
}

}  // namespace

int RoundedPercent(int numerator, int denominator) {
  long long n = 100LL * numerator;
  long long magnitude = (2 * (n < 0 ? -n : n) + denominator) / (2LL * denominator);
  return static_cast<int>(n < 0 ? -magnitude : magnitude);
}

std::string ScoreLineText(const session::WorkState& work) {
  std::string line = "Score: (" + std::to_string(work.ScoreTotal) + "-" +
                     std::to_string(work.ErrorCount) + ")/" + std::to_string(work.ReferenceSum);
  // Without reference lengths there is no percentage to show.
  if (work.ReferenceSum > 0)
    line += "=" +
            std::to_string(RoundedPercent(work.ScoreTotal - work.ErrorCount, work.ReferenceSum)) +
            "%";
  return line;
}

void ShowScoreLine(const session::WorkState& work) {
  ui::WriteAt(Text<80>(ScoreLineText(work)), kScoreColumn, ui::StatusRow, 0, ui::kBlue, ui::kGreen);
  // A shorter line than before must not leave the old one's end behind.
  if (console::WhereY() == ui::StatusRow) console::ClrEol();
}

tree::ProofNode* FirstInvalidNode(tree::ProofNode* root) {
  for (tree::ProofNode* node : tree::ReadingOrder(root))
    if (IsPropositional(*node) && !reasoning::SequentIsValid(node->text)) return node;
  return nullptr;
}

void UpdateProofStatus(session::Session& session, tree::ProofNode* node) {
  if (!node) return;
  session::WorkState& work = session.work;
  const bool isRoot = node == session.proof.Root;
  if (isRoot) work.UnprovableFlag = false;
  MarkProved(work, *node);
  if (!isRoot || !node->proved) return;
  ui::WriteAt(session.texts.Message(msg::kProofComplete), 1, ui::MessageRow, 80, ui::kBlinkingBlue,
              ui::kLightGrey);
  if (work.TaskNumber <= 0 || work.TaskNumber > session::kMaxTaskNumber || work.TeacherHelpUsed)
    return;
  // The proof behind a recorded length is kept first: a results file never records a task whose
  // proof is not in the archive.
  if (RecordResult(work, session.proof))
    KeepTaskProof(work.ResultsFileName.Str(), work.TaskNumber, *session.proof.Root);
  if (work.ScoringActive) ShowScoreLine(work);
  SaveResults(work);
}

}  // namespace tasks
