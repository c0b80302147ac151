/*
 * Advances scaled and unscaled time together, once per frame, from the clock reading passed in.
 */
#include "engine/Time.h"

#include <stdexcept>

namespace engine {

void Time::SetTimeScale(double scale) {
  if (scale < 0) throw std::invalid_argument("time scale must not be negative");
  timeScale_ = scale;
}

void Time::BeginFrame(double clockNow) {
  // A clock that steps back gives a zero delta, so neither total decreases.
  unscaledDeltaTime_ = clockNow > lastClock_ ? clockNow - lastClock_ : 0.0;
  lastClock_ = clockNow;
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
