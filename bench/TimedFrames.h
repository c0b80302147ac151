#pragma once
// TimedFrames: frames of an engine paced at 60 per second on its clock, as
// Engine::Run paces them, each one timed on the real clock: the longest, the
// first, and those over the frame budget. For benchmarks; main thread only.

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/Engine.h"

class TimedFrames {
 public:
  // A frame longer than this misses the 60 frames per second the app runs at.
  static constexpr double kFrameBudget = 0.016;

  explicit TimedFrames(engine::Engine& engine) : engine_(engine), next_(engine.clock().Now()) {}

  // One frame; returns the time it took.
  double Frame() {
    lastStart_ = std::chrono::steady_clock::now();
    engine_.Frame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - lastStart_).count();
    longest_ = std::max(longest_, seconds);
    if (count_ == 0) first_ = seconds;
    if (seconds > kFrameBudget) ++overBudget_;
    ++count_;
    constexpr double kPeriod = 1.0 / 60;
    next_ += kPeriod;
    const double now = engine_.clock().Now();
    if (next_ < now - kPeriod) next_ = now;
    engine_.clock().SleepUntil(next_);
    return seconds;
  }
  // Frames until `done` holds; the real time that took.
  template <class F>
  double RunUntil(F done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done())
      Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Frames until `done` holds after one; false when `limit` frames were not enough.
  template <class F>
  bool RunUntil(F done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
      Frame();
      if (done()) return true;
    }
    return false;
  }

  // When the last frame began.
  std::chrono::steady_clock::time_point lastStart() const { return lastStart_; }
  double longest() const { return longest_; }
  // The first frame since the last Reset.
  double first() const { return first_; }
  int64_t count() const { return count_; }
  int64_t overBudget() const { return overBudget_; }
  // Forgets the frames so far; the pacing goes on.
  void Reset() {
    longest_ = 0;
    first_ = 0;
    count_ = 0;
    overBudget_ = 0;
  }

 private:
  engine::Engine& engine_;
  double next_;
  std::chrono::steady_clock::time_point lastStart_;
  double longest_ = 0;
  double first_ = 0;
  int64_t count_ = 0;
  int64_t overBudget_ = 0;
};
