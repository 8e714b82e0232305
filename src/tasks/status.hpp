// The proof status and the score: which nodes are proved, whether the tree holds an unprovable
// propositional sequent, and the result recorded when the root becomes proved.
#pragma once

#include <string>

#include "session/session.hpp"

namespace tasks {

/// Recomputes the proved flags of the node's subtree. On the root it also recomputes the
/// unprovable flag and, when the root is proved, announces the finished proof and records the
/// result of the task (task line, status row, score, results file).
void UpdateProofStatus(session::Session& session, tree::ProofNode* node);
/// The first sequent of the tree in reading order that is propositional and not valid: where the
/// tree went wrong (its conclusion, if any, is valid). Empty when there is none.
tree::ProofNode* FirstInvalidNode(tree::ProofNode* root);
/// Writes the score line at column 56 of the status row.
void ShowScoreLine(const session::WorkState& work);
/// The score line's text: "Score: (total-errors)/references=percent%".
std::string ScoreLineText(const session::WorkState& work);
/// The percentage of the score line: 100 x numerator / denominator to the nearest whole number,
/// halves away from zero. The denominator is positive.
int RoundedPercent(int numerator, int denominator);

}  // namespace tasks
