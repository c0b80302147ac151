#pragma once
// ManualClock: time that moves only when told. Tests advance it between frames;
// headless scripted runs let SleepUntil jump ahead so frames run back to back.

#include "engine/Clock.h"

namespace engine {

class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void SleepUntil(double seconds) override;
  void Advance(double seconds);

 private:
  double now_ = 0.0;
};

}  // namespace engine
