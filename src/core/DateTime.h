#pragma once
// DateTime: a point in time as the stored records keep it: one 64-bit value
// whose low 62 bits count 100-nanosecond ticks since 0001-01-01 00:00 and whose
// top 2 bits are the kind (0 unspecified, 1 UTC, 2 local; 3 also occurs in
// stored data and is kept as read). Comparisons look at the ticks only.

#include <cstdint>

namespace core {

class DateTime {
 public:
  enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
  // Ticks of 9999-12-31 23:59:59.9999999.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  // Ticks from 0001-01-01 to 1970-01-01.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  constexpr DateTime(int64_t ticks, Kind kind)
      : raw_((ticks & kTicksMask) | (static_cast<uint64_t>(kind) << 62)) {}
  // The stored 64-bit form, both kind bits included.
  static constexpr DateTime FromBinary(uint64_t raw) {
    DateTime d;
    d.raw_ = raw;
    return d;
  }

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(kMaxTicks, Kind::Unspecified); }
  static DateTime UtcNow();

  constexpr uint64_t ToBinary() const { return raw_; }
  constexpr int64_t ticks() const { return static_cast<int64_t>(raw_ & kTicksMask); }
  constexpr Kind kind() const { return static_cast<Kind>(raw_ >> 62); }

  constexpr bool operator==(const DateTime& o) const { return raw_ == o.raw_; }
  constexpr bool operator<(const DateTime& o) const { return ticks() < o.ticks(); }

 private:
  uint64_t raw_ = 0;
};

}  // namespace core
