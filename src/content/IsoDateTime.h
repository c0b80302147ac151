#pragma once
// IsoDateTime: reads the date-time texts of the content server, ISO 8601 in
// its extended form:
//
//   YYYY-MM-DD                          midnight of that day
//   YYYY-MM-DDThh:mm[:ss[.f...]]        'T', 't' or a space between date and time;
//                                       '.' or ',' before the fraction
//   ... followed by Z | ±hh:mm | ±hhmm | ±hh
//
// A text with a zone ("Z" or an offset up to 14 hours) is the instant it names,
// kept as UTC; a text without a zone is kept as written, of unspecified kind.
// Fraction digits beyond the seventh (100 ns) are cut off. Spaces around the
// text are ignored. Pure function; any thread.

#include <optional>
#include <string_view>

#include "core/DateTime.h"

namespace content {

class IsoDateTime {
 public:
  // The date-time of `text`, or none when it is not in a form above or names
  // a day that does not exist or a time outside 0001-01-01 to 9999-12-31.
  static std::optional<core::DateTime> Parse(std::string_view text);
};

}  // namespace content
