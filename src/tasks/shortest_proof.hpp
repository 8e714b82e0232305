// The check of a finished proof against the prover's shortest length: whether the student's
// proof is longer than necessary, and if the student wants to see where, the first step that
// makes it longer, the prover's first step there, and the student's work above it taken away.
#pragma once

#include "session/session.hpp"

namespace tasks {

/// On the proved root of a task: asks the prover for the shortest length once
/// (kept in the root), and while the proof has more sequents asks message 108; yes walks the
/// proof with ShowLongerSteps.
void ShortestProofCheck(session::Session& session, tree::ProofNode& root);
/// Walks the proved subtree from the node upwards, depth first, to the first node whose premises'
/// shortest lengths add up to more than its own: there the prover's first step is shown (message
/// 112), message 117 waits for a key, and the proof above that node is taken away. A node whose
/// length, or a premise's, the prover could not find is not judged.
void ShowLongerSteps(session::Session& session, tree::ProofNode& node);

}  // namespace tasks
