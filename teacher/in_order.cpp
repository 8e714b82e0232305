/*
 * Hands out item numbers to threads through a shared counter, while the calling thread waits for
 * each item in turn. A worker leaves its result as a flag and a caught exception under one mutex,
 * and the caller passes finished items on in order. The first exception ends the handing out, and
 * is rethrown once every thread has joined.
 */
#include "in_order.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace teacher {

unsigned MachineThreads() {
  return std::max(1u, std::thread::hardware_concurrency());
}

void RunInOrder(std::size_t count, unsigned workers,
                const std::function<void(std::size_t, unsigned)>& work,
                const std::function<void(std::size_t)>& done) {
  // No more threads than items: 8 workers for 3 items become 3, and a count of 0 gives 0 workers
  // and an empty loop.
  workers = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, workers), count));
  if (workers <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      work(i, 0);
      done(i);
    }
    return;
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<char> ready(count, 0);
  std::vector<std::exception_ptr> failure(count);
  std::vector<std::thread> threads;
  auto run = [&](unsigned worker) {
    for (;;) {
      const std::size_t i = next.fetch_add(1);
      if (i >= count || stop) return;
      std::exception_ptr caught;
      try {
        work(i, worker);
      } catch (...) {
        caught = std::current_exception();
      }
      {
        const std::lock_guard<std::mutex> lock(mutex);
        ready[i] = 1;
        failure[i] = caught;
      }
      finished.notify_all();
    }
  };
  for (unsigned w = 0; w < workers; ++w) threads.emplace_back(run, w);
  std::exception_ptr thrown;
  for (std::size_t i = 0; i < count && !thrown; ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      finished.wait(lock, [&] { return ready[i] != 0; });
      thrown = failure[i];
    }
    if (thrown) break;
    try {
      done(i);
    } catch (...) {
      thrown = std::current_exception();
    }
  }
  // Set before the joins, so that workers finish the item in hand and take no other.
  if (thrown) stop = true;
  for (std::thread& t : threads) t.join();
  if (thrown) std::rethrow_exception(thrown);
}

}  // namespace teacher
