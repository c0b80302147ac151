/*
 * Reads the system clock and shifts its count since 1970 to 100-nanosecond ticks since year 1.
 */
#include "core/DateTime.h"

#include <chrono>

namespace core {

DateTime DateTime::UtcNow() {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  const int64_t ticks =
      duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch).count();
  return DateTime(kUnixEpochTicks + ticks, Kind::Utc);
}

}  // namespace core
