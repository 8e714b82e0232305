// Work on many independent items on several threads, with the results taken in the items' order.
#pragma once

#include <cstddef>
#include <functional>

namespace teacher {

/// Runs work(item, worker) for every item from 0 to count - 1 on `workers` threads (worker from 0
/// to workers - 1 tells which thread runs it, so that each can keep things of its own), and
/// done(item) on the calling thread in the order of the items, each as soon as its work and that
/// of all items before it are done. With one worker everything runs on the calling thread, one
/// item after the other. An exception thrown by the work of an item comes out of done's place
/// for that item; the items after it are then not taken.
void RunInOrder(std::size_t count, unsigned workers,
                const std::function<void(std::size_t item, unsigned worker)>& work,
                const std::function<void(std::size_t item)>& done);

/// The number of threads the machine runs at once (at least 1).
unsigned MachineThreads();

}  // namespace teacher
