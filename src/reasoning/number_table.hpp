// A hash table of numbers for the prover's request memory: each key is kept by its owner under a
// number, and the table finds the number again from the key's hash. Open addressing, at most half
// full; a number once given is never moved or taken back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace reasoning {

/// Numbers found by the hash of their keys.
struct NumberTable {
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;

  explicit NumberTable(std::pmr::memory_resource* memory) : slots(1024, kFree, memory) {}

  /// The number whose key matches (matches(number) is true), or kFree; slot is where the key
  /// goes if it is new.
  template <typename Matches>
  std::uint32_t Find(std::uint32_t hash, Matches matches, std::size_t& slot) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      if (slots[i] == kFree) {
        slot = i;
        return kFree;
      }
      if (matches(slots[i])) return slots[i];
    }
  }

  /// Keeps a new number at the slot Find gave for its hash; hashOf(number) gives the hash of any
  /// number kept, for growing.
  template <typename HashOf>
  void Insert(std::uint32_t hash, std::uint32_t number, std::size_t slot, HashOf hashOf) {
    if ((count + 1) * 2 > slots.size()) {
      std::pmr::vector<std::uint32_t> bigger(slots.size() * 2, kFree, slots.get_allocator());
      const std::size_t mask = bigger.size() - 1;
      for (std::uint32_t n : slots) {
        if (n == kFree) continue;
        std::size_t i = hashOf(n) & mask;
        while (bigger[i] != kFree) i = (i + 1) & mask;
        bigger[i] = n;
      }
      slots.swap(bigger);
      const std::size_t m = slots.size() - 1;
      slot = hash & m;
      while (slots[slot] != kFree) slot = (slot + 1) & m;
    }
    slots[slot] = number;
    ++count;
  }

  std::pmr::vector<std::uint32_t> slots;
  std::size_t count = 0;
};

/// Mixes the bits of a key, for hashing pairs of numbers.
inline std::uint64_t MixBits(std::uint64_t k) {
  k ^= k >> 33;
  k *= 0xFF51AFD7ED558CCDull;
  k ^= k >> 33;
  k *= 0xC4CEB9FE1A85EC53ull;
  k ^= k >> 33;
  return k;
}

}  // namespace reasoning
