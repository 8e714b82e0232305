// Files of proofs by task number, beside a results file: the unfinished trees a student keeps
// to go on with later, and the proofs of the tasks recorded as solved.
//
// Such a file is a row of entries. Each entry is a line "%TASK=" with the task number, followed
// by the entry's proof in the proof-file format (the goal first, three lines a sequent), each
// line ended by CR LF. An entry is read and checked on its own, so one damaged entry leaves the
// others readable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tasks/proof_file.hpp"
#include "tree/node.hpp"

namespace tasks {

/// The line that starts an entry: "%TASK=" and the task number.
inline constexpr char kTaskProofMark[] = "%TASK=";

/// One entry of a file of task proofs.
struct TaskProof {
  /// The task number; 0 when the entry's first line is no "%TASK=" line with a number.
  int task = 0;
  /// The entry's proof when its check passed, else empty.
  StoredProof proof;
  /// The proof file's checks on the entry; its line counts from the start of the whole file.
  ProofFileCheck check;
};

/// The entries of a file of task proofs, in the file's order. Text before the first "%TASK="
/// line is an entry of task 0 that fails its check.
std::vector<TaskProof> ReadTaskProofs(std::string_view bytes);

/// The entry of a task, or none.
const TaskProof* FindTaskProof(const std::vector<TaskProof>& entries, int task);

/// The nodes of the tree above root (root included), in pre-order, as a proof file holds them.
StoredProof StoredProofOf(const tree::ProofNode& root);

/// The bytes of a file of task proofs holding the entries in order (their checks are not
/// looked at; entries without a proof are left out).
std::string TaskProofsContents(const std::vector<TaskProof>& entries);

/// The entries with the task's entry replaced by the proof, or the proof added at the end when
/// the task has none.
void PutTaskProof(std::vector<TaskProof>& entries, int task, StoredProof proof);
/// The entries without the task's entry.
void DropTaskProof(std::vector<TaskProof>& entries, int task);

}  // namespace tasks
