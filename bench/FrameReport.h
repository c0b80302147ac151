#pragma once
// FrameReport: TimedFrames over a benchmark's iterations, as counters: the
// longest frame, the frames and those over budget per iteration, and, when
// asked, the longest first frame. For benchmarks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "TimedFrames.h"

class FrameReport {
 public:
  enum class StartFrame { Omit, Report };

  explicit FrameReport(StartFrame startFrame = StartFrame::Omit) : startFrame_(startFrame) {}

  void Add(const TimedFrames& timed) {
    longest_ = std::max(longest_, timed.longest());
    longestFirst_ = std::max(longestFirst_, timed.first());
    frames_ += timed.count();
    overBudget_ += timed.overBudget();
  }
  void Report(benchmark::State& state) const {
    using benchmark::Counter;
    state.counters["longest_frame_ms"] = longest_ * 1000;
    if (startFrame_ == StartFrame::Report) state.counters["start_frame_ms"] = longestFirst_ * 1000;
    state.counters["frames"] = Counter(static_cast<double>(frames_), Counter::kAvgIterations);
    state.counters["frames_over_16ms"] =
        Counter(static_cast<double>(overBudget_), Counter::kAvgIterations);
  }

 private:
  StartFrame startFrame_;
  double longest_ = 0;
  double longestFirst_ = 0;
  int64_t frames_ = 0;
  int64_t overBudget_ = 0;
};
