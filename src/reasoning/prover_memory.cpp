/*
 * Rounds each large request up to a size class, so that a returned block can be filed by its byte
 * count alone and handed to a later request of its class. Small or unusually aligned requests pass
 * straight to the heap. A Region cuts pieces from blocks of its upstream resource and returns
 * these only in its destructor.
 */
#include "reasoning/prover_memory.hpp"

#include <algorithm>
#include <bit>

namespace reasoning {
namespace {

std::pmr::memory_resource* System() {
  return std::pmr::new_delete_resource();
}

// The size a block of at least `bytes` (at least kSmallestKept) is given out in, and the number
// of that size: for bytes up to 2^k, a multiple of 2^(k-3).
struct Size {
  int number;
  std::size_t bytes;
};
// For 5000 bytes k is 13 and the step 1024, so 5 steps give 5120 bytes as number 52, which Trim
// turns back into 5 << 10. The two formulas must change together, or blocks go back with a wrong
// size.
Size SizeFor(std::size_t bytes) {
  const int k = std::bit_width(bytes - 1);
  const std::size_t step = std::size_t{1} << (k - 3);
  const std::size_t times = (bytes + step - 1) / step;  // 5 to 8
  return {4 * k + static_cast<int>(times) - 5, times * step};
}

}  // namespace

ProverMemory::~ProverMemory() {
  Trim(0);
}

// Blocks still given out are not in the lists, so held_ can stay above `bytes` when the lists run
// empty.
void ProverMemory::Trim(std::size_t bytes) {
  for (int number = kSizes - 1; number >= 0 && held_ > bytes; --number) {
    while (kept_[number] && held_ > bytes) {
      Kept* block = kept_[number];
      kept_[number] = block->next;
      const std::size_t size = (std::size_t{5} + number % 4) << (number / 4 - 3);
      System()->deallocate(block, size, kAlignment);
      held_ -= size;
    }
  }
}

void* ProverMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
  void* p;
  std::size_t taken = bytes;
  if (bytes < kSmallestKept || alignment > kAlignment) {
    p = System()->allocate(bytes, alignment);
    held_ += bytes;
  } else {
    const Size size = SizeFor(bytes);
    taken = size.bytes;
    if (kept_[size.number]) {
      p = kept_[size.number];
      kept_[size.number] = kept_[size.number]->next;
    } else {
      // Room is made before the new block is taken; a block larger than the limit empties the
      // lists and is still requested.
      if (holdLimit_ > 0 && held_ + taken > holdLimit_)
        Trim(holdLimit_ > taken ? holdLimit_ - taken : 0);
      p = System()->allocate(taken, kAlignment);
      held_ += taken;
    }
  }
  inUse_ += taken;
  peak_ = std::max(peak_, inUse_);
  return p;
}

void ProverMemory::do_deallocate(void* p, std::size_t bytes, std::size_t alignment) {
  if (bytes < kSmallestKept || alignment > kAlignment) {
    System()->deallocate(p, bytes, alignment);
    held_ -= bytes;
    inUse_ -= bytes;
    return;
  }
  const Size size = SizeFor(bytes);
  // The link overwrites the block's first bytes; held_ stays, since the system has not got the
  // block back.
  kept_[size.number] = new (p) Kept{kept_[size.number]};
  inUse_ -= size.bytes;
}

Region::~Region() {
  for (const Block& b : blocks_)
    upstream_->deallocate(b.memory, b.bytes, alignof(std::max_align_t));
}

void* Region::do_allocate(std::size_t bytes, std::size_t alignment) {
  const std::size_t skip =
      (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
  if (next_ && skip + bytes <= left_) {
    void* p = next_ + skip;
    next_ += skip + bytes;
    left_ -= skip + bytes;
    return p;
  }
  // A large piece gets a block of its own; the block being filled goes on.
  if (bytes > kBlockBytes / 4) {
    void* p = upstream_->allocate(bytes, alignof(std::max_align_t));
    blocks_.push_back({p, bytes});
    return p;
  }
  void* block = upstream_->allocate(kBlockBytes, alignof(std::max_align_t));
  blocks_.push_back({block, kBlockBytes});
  next_ = static_cast<unsigned char*>(block) + bytes;
  left_ = kBlockBytes - bytes;
  return block;
}

}  // namespace reasoning
