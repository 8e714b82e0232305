/*
 * Judges whether an archived proof backs a recorded length, and compares stored proofs by shape or
 * in full. NoProofReason returns the text for the first test that fails. Later tests build on
 * earlier ones: the root is read only once the entry's check has passed, and the steps are checked
 * only on a finished proof.
 */
#include "tasks/proof_behind.hpp"

#include "base/cp437.hpp"
#include "formula/sequent_check.hpp"
#include "formula/syntax.hpp"
#include "tasks/task_line.hpp"

namespace tasks {
namespace {

using base::Text;

const Text<2> kOpenRule("**");

// "sequent 3 of its proof": a node by its place in pre-order, as the teacher's LaTeX numbers
// nothing and a line number means little in an archive of many proofs.
std::string SequentAt(int line) {
  return "sequent " + std::to_string((line - 1) / 3 + 1);
}

}  // namespace

std::string NoProofReason(const TaskProof* entry, const Text<80>& goal, int recordedLength) {
  if (!entry) return "the archive holds no proof of it";
  if (!entry->check.Ok())
    return "its proof in the archive is damaged: line " + std::to_string(entry->check.line) + ": " +
           ProofFileFaultText(entry->check.fault);
  const StoredProof& proof = entry->proof;
  const Text<80>& root = proof.nodes.front().text;
  const bool completed = !goal.Contains(cp437::kTurnstile);
  // A goal without a turnstile need only occur somewhere in the root; one with it must equal the
  // root.
  if (completed ? root.Pos(goal) == 0 : !(root == goal))
    return "its proof in the archive is of another goal, " + cp437::ToUtf8(root);
  formula::Arities arities;
  // Reading a stored proof leaves its first sequent unchecked, so the root is tested here before
  // its steps.
  if (!StoredSequentTakesApart(root) || !formula::CheckSequent(root, 1, arities).ok)
    return "its proof in the archive is of " + cp437::ToUtf8(root) +
           ", which is not a well-formed sequent";
  for (size_t i = 0; i < proof.nodes.size(); ++i)
    if (proof.nodes[i].ruleName == kOpenRule)
      return "its proof in the archive is not finished: " + SequentAt(static_cast<int>(3 * i + 1)) +
             " is open";
  const ProofFileCheck steps = CheckStoredSteps(proof, GoalLanguageLevel(root), arities);
  if (!steps.Ok())
    return "in its proof in the archive, the step from " + SequentAt(steps.line) +
           " is not one of the program's rules";
  const int length = static_cast<int>(proof.nodes.size());
  // With 12 recorded, 14 nodes are refused and 10 pass.
  if (length > recordedLength)
    return "its proof in the archive has " + std::to_string(length) + " sequents, not the " +
           std::to_string(recordedLength) + " recorded";
  return {};
}

std::string ProofShape(const StoredProof& proof) {
  std::string shape;
  for (const StoredNode& n : proof.nodes) {
    shape += n.ruleName.Str();
    // A proof read from a file has counts from 0 to 3, so one digit is enough.
    shape += static_cast<char>('0' + n.premiseCount);
  }
  return shape;
}

bool SameProof(const StoredProof& a, const StoredProof& b) {
  if (a.nodes.size() != b.nodes.size()) return false;
  for (size_t i = 0; i < a.nodes.size(); ++i)
    if (!(a.nodes[i].text == b.nodes[i].text) || !(a.nodes[i].ruleName == b.nodes[i].ruleName) ||
        a.nodes[i].premiseCount != b.nodes[i].premiseCount)
      return false;
  return true;
}

}  // namespace tasks
