/*
 * Counts seconds from the clock's construction, so Now and the targets of SleepUntil share one
 * origin.
 */
#include "engine/RealClock.h"

#include <thread>

namespace engine {

double RealClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::SleepUntil(double seconds) {
  const auto target = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(seconds));
  // A target already past returns at once.
  std::this_thread::sleep_until(target);
}

}  // namespace engine
