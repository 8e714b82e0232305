// Whether an archived proof is the proof behind a recorded result: the proof the program kept
// when it recorded the task, or one made or changed outside it.
#pragma once

#include <string>

#include "base/text.hpp"
#include "tasks/proof_file.hpp"
#include "tasks/task_proofs.hpp"

namespace tasks {

/// Why the archive's entry of a task (none: nullptr) is not the proof behind a recorded length;
/// empty when it is. The proof must be of the task's goal (for a goal the student completes, of
/// a sequent that holds it), finished, with every step one the program takes at the goal's
/// language level, and no longer than the recorded length (a shorter one is what a program
/// ended between writing the archive and the results file leaves).
std::string NoProofReason(const TaskProof* entry, const base::Text<80>& goal, int recordedLength);

/// The shape of a proof: its rule names and premise counts in pre-order, its sequents left out.
std::string ProofShape(const StoredProof& proof);
/// Whether two proofs hold the same sequents, rule names and premise counts in the same order.
bool SameProof(const StoredProof& a, const StoredProof& b);

}  // namespace tasks
