// When a search must end before it has its answer: its time limit has passed, or the stop poll
// (Esc on the screen) asks it to. Every search asks ShouldStop after each of its steps; the poll
// looks at the clock and asks the stop poll seldom enough to cost the search nothing.
#pragma once

#include <chrono>
#include <cstdint>

#include "reasoning/prover.hpp"

namespace reasoning {

/// Why a search must end now.
enum class StopReason : std::uint8_t {
  kGoOn,
  /// The time limit has passed: the search gives up.
  kOutOfTime,
  /// The stop poll asked to end the search.
  kStopRequested,
};

/// The clock and the stop poll of one search. The searches of one request share its deadline.
class SearchPoll {
 public:
  using Clock = std::chrono::steady_clock;

  /// The deadline of a time limit that starts now; a limit of zero or less is none (the
  /// deadline never comes).
  static Clock::time_point DeadlineAfter(Clock::duration timeLimit) {
    return timeLimit > Clock::duration::zero() ? Clock::now() + timeLimit
                                               : Clock::time_point::max();
  }

  /// stop may be none.
  SearchPoll(Clock::time_point deadline, const StopPollFunction* stop)
      : stop_(stop), limited_(deadline != Clock::time_point::max()), deadline_(deadline) {}

  /// Asked after each step of the search with the nodes made so far: the clock is read every
  /// kClockInterval steps, the stop poll asked each time the node count passes a multiple of
  /// kStopPollInterval.
  StopReason ShouldStop(std::int64_t nodeCount) {
    if (limited_ && ++steps_ % kClockInterval == 0 && Clock::now() >= deadline_)
      return StopReason::kOutOfTime;
    if (nodeCount >= nextPoll_) {
      nextPoll_ = (nodeCount / kStopPollInterval + 1) * kStopPollInterval;
      if (limited_ && Clock::now() >= deadline_) return StopReason::kOutOfTime;
      if (stop_ && *stop_ && (*stop_)()) return StopReason::kStopRequested;
    }
    return StopReason::kGoOn;
  }

  /// Steps between two looks at the clock.
  static constexpr std::uint32_t kClockInterval = 16;

 private:
  const StopPollFunction* stop_;
  bool limited_;
  Clock::time_point deadline_{};
  std::uint32_t steps_ = 0;
  std::int64_t nextPoll_ = kStopPollInterval;
};

}  // namespace reasoning
