// The memory of the prover's requests.
//
// A request takes all its memory from a ProverMemory and gives it all back when it ends; the
// ProverMemory keeps what it got from the system for the next request, so that a program that
// asks the prover again and again does not map and fault in fresh pages for every search. Large
// blocks come in four sizes between one power of two and the next, each size with its list of
// blocks kept for later; small ones come from the ordinary heap. The memory counts what it has
// given out, for the request's memory cap and its peak.
//
// Inside a request, records that are never freed one by one (search nodes, formulas, antecedents)
// live in ChunkedList, whose records never move, and texts in a Region of fixed-size blocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace reasoning {

/// Memory kept from one request to the next. Not shared between threads: each thread that runs
/// requests has its own.
class ProverMemory : public std::pmr::memory_resource {
 public:
  ProverMemory() = default;
  ProverMemory(const ProverMemory&) = delete;
  ProverMemory& operator=(const ProverMemory&) = delete;
  ~ProverMemory() override;

  /// Bytes given out now.
  std::size_t InUse() const { return inUse_; }
  /// The most bytes given out at one time since the last ResetPeak.
  std::size_t Peak() const { return peak_; }
  void ResetPeak() { peak_ = inUse_; }
  /// Bytes held from the system: those given out and those kept for later.
  std::size_t Held() const { return held_; }
  /// Gives kept blocks back to the system, the largest first, until at most `bytes` are held.
  void Trim(std::size_t bytes);
  /// Where a block must come from the system and the memory would then hold more than this,
  /// kept blocks are given back first (zero: no such limit). A search whose tables grow, one
  /// block twice the size of the last, then holds no more than it uses.
  void SetHoldLimit(std::size_t bytes) { holdLimit_ = bytes; }

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  // Blocks of 5, 6, 7 or 8 times 2^k bytes for 2^k from kSmallestKept / 8 on; each size's kept
  // blocks are linked through their first bytes.
  static constexpr std::size_t kSmallestKept = 4096;
  static constexpr int kSizes = 4 * 48;
  static constexpr std::size_t kAlignment = 64;
  struct Kept {
    Kept* next;
  };
  std::array<Kept*, kSizes> kept_{};
  std::size_t inUse_ = 0;
  std::size_t peak_ = 0;
  std::size_t held_ = 0;
  std::size_t holdLimit_ = 0;
};

/// Texts and small arrays of one request, handed out from blocks of a fixed size and given back
/// all together when the region ends.
class Region : public std::pmr::memory_resource {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

  explicit Region(std::pmr::memory_resource* upstream) : upstream_(upstream) {}
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
  ~Region() override;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  struct Block {
    void* memory;
    std::size_t bytes;
  };
  std::pmr::memory_resource* upstream_;
  std::vector<Block> blocks_;
  unsigned char* next_ = nullptr;
  std::size_t left_ = 0;
};

/// A list of records that only grows and whose records never move: chunks of kChunk records,
/// taken from a memory resource and given back when the list ends. A record is found by its
/// number.
template <typename T>
class ChunkedList {
 public:
  static constexpr std::uint32_t kChunkBits = 12;
  static constexpr std::uint32_t kChunk = 1u << kChunkBits;
  static constexpr std::size_t kChunkBytes = sizeof(T) * kChunk;

  explicit ChunkedList(std::pmr::memory_resource* memory) : memory_(memory), chunks_(memory) {}
  ChunkedList(const ChunkedList&) = delete;
  ChunkedList& operator=(const ChunkedList&) = delete;
  ~ChunkedList() { Clear(); }
  /// Gives every record back: the list is empty again.
  void Clear() {
    for (T* chunk : chunks_) memory_->deallocate(chunk, kChunkBytes, alignof(T));
    chunks_.clear();
    size_ = 0;
  }

  std::uint32_t Size() const { return size_; }
  T& operator[](std::uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
  const T& operator[](std::uint32_t i) const { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
  /// A new record at the end, a copy of the value; its number is the old Size().
  T& Append(const T& value) {
    if ((size_ & (kChunk - 1)) == 0 && (size_ >> kChunkBits) == chunks_.size())
      chunks_.push_back(static_cast<T*>(memory_->allocate(kChunkBytes, alignof(T))));
    T* slot = &(*this)[size_];
    ++size_;
    return *new (slot) T(value);
  }

 private:
  static_assert(std::is_trivially_destructible_v<T>);
  std::pmr::memory_resource* memory_;
  std::pmr::vector<T*> chunks_;
  std::uint32_t size_ = 0;
};

/// An array of lists that share one memory resource.
template <typename T, std::size_t kCount>
struct ChunkedLists {
  explicit ChunkedLists(std::pmr::memory_resource* memory)
      : lists(Make(memory, std::make_index_sequence<kCount>())) {}
  ChunkedList<T>& operator[](std::size_t i) { return lists[i]; }
  const ChunkedList<T>& operator[](std::size_t i) const { return lists[i]; }
  std::array<ChunkedList<T>, kCount> lists;

 private:
  template <std::size_t... I>
  static std::array<ChunkedList<T>, kCount> Make(std::pmr::memory_resource* memory,
                                                 std::index_sequence<I...>) {
    return {{((void)I, ChunkedList<T>(memory))...}};
  }
};

}  // namespace reasoning
