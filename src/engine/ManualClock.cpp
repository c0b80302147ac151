/*
 * Moves a stored time forward only: SleepUntil ignores past targets and Advance throws on negative
 * steps.
 */
#include "engine/ManualClock.h"

#include <stdexcept>

namespace engine {

void ManualClock::SleepUntil(double seconds) {
  if (seconds > now_) now_ = seconds;
}

void ManualClock::Advance(double seconds) {
  if (seconds < 0) throw std::invalid_argument("ManualClock cannot go backwards");
  now_ += seconds;
}

}  // namespace engine
