/*
 * Answers repeated validity questions from a map keyed by the sequent's text, running the truth
 * tables only for a text the map lacks.
 */
#include "reasoning/validity_memo.hpp"

#include "reasoning/truth_table.hpp"

namespace reasoning {

bool ValidityMemo::IsValid(const Text<80>& sequent) {
  const std::string_view text(reinterpret_cast<const char*>(sequent.Data()),
                              static_cast<std::size_t>(sequent.Length()));
  if (const auto found = answers_.find(text); found != answers_.end()) return found->second;
  const bool valid = SequentIsValid(sequent);
  ++computed_;
  // Emptying before the insertion keeps the map within kMaxKept entries.
  if (answers_.size() >= kMaxKept) answers_.clear();
  answers_.emplace(text, valid);
  return valid;
}

}  // namespace reasoning
