// The proof archive beside a results file: the proof behind every task recorded as solved, so
// that a recorded length can be checked against a real proof.
//
// The archive "NAME.PRS" beside "NAME.RES" is a file of task proofs (tasks/task_proofs.hpp): one
// entry per recorded task, its proof replaced when a shorter proof replaces the result. It is
// written before the results file, so that a recorded task never lacks its proof.
#pragma once

#include <string>
#include <string_view>

#include "tree/node.hpp"

namespace tasks {

/// The extension of a proof archive.
inline constexpr char kProofArchiveExtension[] = ".PRS";

/// The archive's name for a results file's name: its extension replaced by ".PRS" (".prs" when
/// the results file's is ".res"), or ".PRS" added.
std::string ProofArchiveName(std::string_view resultsFileName);

/// Keeps the proof above root as the proof of the task in the archive beside the results file:
/// the task's entry replaced, or added. The archive is replaced only once complete. An archive
/// that is there but cannot be read, or one that cannot be written, is an IoError.
void KeepTaskProof(std::string_view resultsFileName, int task, const tree::ProofNode& root);

}  // namespace tasks
