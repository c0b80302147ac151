#pragma once
// Clock: the source of time for the frame loop, injected so that tests can
// fast-forward (ManualClock) while the app runs on real time (RealClock).
// Called on the main thread only.

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary fixed start; never goes backwards.
  virtual double Now() const = 0;
  // Returns once Now() >= seconds. A real clock sleeps; a manual clock jumps.
  virtual void SleepUntil(double seconds) = 0;
};

}  // namespace engine
