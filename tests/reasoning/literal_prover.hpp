// The prover read word for word on texts, for the tests: every sequent a text, every step the
// text operation its definition names, the level lists scanned where the definition scans them.
// It is slow and plain on purpose; the program's prover (reasoning/prover.hpp) must give the
// same answers, node counts and notices.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.hpp"
#include "reasoning/prover.hpp"

namespace literal {

/// The answer and the notices of one request, in the order they were shown.
struct LiteralResult {
  reasoning::ProverAnswer answer;
  std::vector<reasoning::ProverNotice> notices;
};

/// One request with the given node budget (no memory cap, no stop poll).
LiteralResult LiteralRequest(const base::Text<80>& sequent, reasoning::ProverMode mode,
                             std::int64_t nodeBudget = reasoning::kDefaultNodeBudget);

}  // namespace literal
