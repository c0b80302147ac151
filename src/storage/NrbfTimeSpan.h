#pragma once
// NrbfTimeSpan: a .NET TimeSpan value, a signed count of 100-nanosecond ticks.

#include <cstdint>

namespace storage {

struct NrbfTimeSpan {
  std::int64_t ticks = 0;

  friend bool operator==(const NrbfTimeSpan&, const NrbfTimeSpan&) = default;
};

}  // namespace storage
