#pragma once
// Time: the frame's view of time, updated once at the start of every frame.
// Scaled time runs at timeScale (0 freezes it: delayed calls stop); unscaled
// time always follows the clock (polling waits use it). Main thread only.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of scaled time since the engine began.
  double time() const { return time_; }
  // Seconds of clock time since the engine began.
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double scale);
  // Number of frames begun so far; the first frame is frame 1.
  int64_t frameCount() const { return frameCount_; }

  // Time counts from `clockStart`, the clock's reading when the engine began.
  explicit Time(double clockStart) : lastClock_(clockStart) {}

  // Called by the frame loop with the clock's reading at the start of a frame.
  void BeginFrame(double clockNow);

 private:
  double lastClock_;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double timeScale_ = 1.0;
  int64_t frameCount_ = 0;
};

}  // namespace engine
