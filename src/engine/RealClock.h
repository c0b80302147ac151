#pragma once
// RealClock: monotonic wall time (std::chrono::steady_clock) from construction.

#include <chrono>

#include "engine/Clock.h"

namespace engine {

class RealClock final : public Clock {
 public:
  double Now() const override;
  void SleepUntil(double seconds) override;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine
