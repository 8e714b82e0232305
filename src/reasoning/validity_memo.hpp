// The truth tables' answers remembered by the sequent's text, for the proof status: after every
// change of the proof it asks about every sequent of the tree, and a change brings only the few
// sequents it made (a step's premises, a linked proof's sequents) that were not asked about before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/text.hpp"

namespace reasoning {

using base::Text;

/// The answers of SequentIsValid, each worked out once.
class ValidityMemo {
 public:
  /// The memory keeps at most this many sequents; when it is full it starts afresh.
  static constexpr std::size_t kMaxKept = std::size_t{1} << 14;

  /// Whether the sequent is valid (SequentIsValid), from memory when it was asked before.
  bool IsValid(const Text<80>& sequent);
  /// How many times the truth tables have been run, since the memory was made.
  std::int64_t Computed() const { return computed_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, bool, Hash, std::equal_to<>> answers_;
  std::int64_t computed_ = 0;
};

}  // namespace reasoning
