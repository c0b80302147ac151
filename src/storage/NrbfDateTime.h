#pragma once
// NrbfDateTime: a .NET DateTime value exactly as the stream stores it: 64 bits whose low 62
// bits are the ticks (100 ns) since 0001-01-01 00:00 and whose top 2 bits are the kind. The raw
// value is kept whole, so the fourth kind value (a local time in the repeated hour of a daylight
// saving change) survives a read and a write.

#include <cstdint>

namespace storage {

enum class NrbfDateTimeKind : std::uint8_t {
  Unspecified = 0,
  Utc = 1,
  Local = 2,
  LocalAmbiguous = 3,  // local time in the hour that repeats when clocks go back
};

struct NrbfDateTime {
  static constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
  // DateTime.MaxValue.Ticks: 9999-12-31 23:59:59.9999999.
  static constexpr std::uint64_t kMaxTicks = 3'155'378'975'999'999'999ull;

  std::uint64_t raw = 0;

  static constexpr NrbfDateTime FromTicks(std::uint64_t ticks, NrbfDateTimeKind kind) {
    return NrbfDateTime{(ticks & kTicksMask) |
                        (std::uint64_t{static_cast<std::uint8_t>(kind)} << 62)};
  }

  constexpr std::uint64_t ticks() const { return raw & kTicksMask; }
  constexpr NrbfDateTimeKind kind() const { return static_cast<NrbfDateTimeKind>(raw >> 62); }
  // .NET refuses tick counts beyond DateTime.MaxValue.
  constexpr bool IsValid() const { return ticks() <= kMaxTicks; }

  friend bool operator==(const NrbfDateTime&, const NrbfDateTime&) = default;
};

}  // namespace storage
