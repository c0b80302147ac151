#pragma once
// TickText: the texts pusulam-records shows .NET's tick-based values in (a tick is 100 ns),
// exact to the tick so that the text gives the stored value back:
//
//   DateTime   "YYYY-MM-DDThh:mm:ss.fffffff Kind", the proleptic Gregorian date and time of its
//              ticks since 0001-01-01 00:00, then its kind: Unspecified, Utc, Local or
//              LocalAmbiguous (the kind bits of a local time in the hour that repeats)
//   TimeSpan   "[-][d.]hh:mm:ss[.fffffff]", .NET's constant format: days only when there are
//              some, the seven fraction digits only when they are not all zero
//
// Pure functions; any thread. The Parse functions return nothing for text that is not in the
// form above or names a value beyond the type's range.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/NrbfDateTime.h"

namespace tools {

class TickText {
 public:
  static std::string FromDateTime(storage::NrbfDateTime value);
  static std::optional<storage::NrbfDateTime> ParseDateTime(std::string_view text);

  static std::string FromTimeSpan(std::int64_t ticks);
  static std::optional<std::int64_t> ParseTimeSpan(std::string_view text);
};

}  // namespace tools
