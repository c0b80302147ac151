/*
 * Reads a date-time text strictly from left to right and turns it into 100 ns ticks since
 * 0001-01-01. Parse moves one Cursor through the date, the time of day and the zone; the helpers
 * share that cursor, so they must run in the order of the text. A part that does not fit gives
 * none, which Parse passes on. The zone's offset is subtracted last: 21:45 at +03:00 becomes 18:45
 * UTC.
 */
#include "content/IsoDateTime.h"

#include <cstdint>

#include "engine/TrimText.h"

namespace content {
namespace {

constexpr int64_t kTicksPerMinute = 60 * core::DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerDay = 24 * 60 * kTicksPerMinute;

// Reads texts left to right; every read either advances or leaves the position.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  // The '\0' at the end matches no digit or separator, so Take and Fraction need no end test of
  // their own.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  // Exactly `count` decimal digits.
  std::optional<int> Digits(size_t count) {
    if (text_.size() - at_ < count) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
      const char c = text_[at_ + i];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    at_ += count;
    return value;
  }
  // One or more digits as 100 ns ticks of a second's fraction; digits past the
  // seventh are read and dropped.
  std::optional<int64_t> Fraction() {
    int64_t ticks = 0;
    int64_t scale = core::DateTime::kTicksPerSecond;
    size_t count = 0;
    while (Peek() >= '0' && Peek() <= '9') {
      // The scale falls from 1,000,000 for the first digit to 1 for the seventh, then integer
      // division makes it 0: .12345678 gives 1,234,567 ticks.
      scale /= 10;
      ticks += (text_[at_++] - '0') * scale;
      ++count;
    }
    if (count == 0) return std::nullopt;
    return ticks;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The table lookup needs a month from 1 to 12; Parse checks that before it asks for the day
  // limit.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to the given day of the proleptic Gregorian calendar.
int64_t DaysBefore(int year, int month, int day) {
  // Whole years before this one, with their leap days. For 2024: 2023 * 365 + 505 - 20 + 5 =
  // 738,885 days before 1 January.
  const int64_t y = year - 1;
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m)
    days += DaysInMonth(year, m);
  return days + day - 1;
}

// Ticks of the time of day, or none.
std::optional<int64_t> TimeOfDay(Cursor& in) {
  const auto hour = in.Digits(2);
  if (!hour || *hour > 23 || !in.Take(':')) return std::nullopt;
  const auto minute = in.Digits(2);
  if (!minute || *minute > 59) return std::nullopt;
  int64_t ticks = (*hour * 60 + *minute) * kTicksPerMinute;
  // Without seconds there can be no fraction: in "21:45.5" the '.' is left for Offset, which
  // refuses it.
  if (!in.Take(':')) return ticks;
  const auto second = in.Digits(2);
  if (!second || *second > 59) return std::nullopt;
  ticks += *second * core::DateTime::kTicksPerSecond;
  if (!in.Take('.') && !in.Take(',')) return ticks;
  const auto fraction = in.Fraction();
  if (!fraction) return std::nullopt;
  return ticks + *fraction;
}

// The zone's offset east of UTC in ticks, or none.
std::optional<int64_t> Offset(Cursor& in) {
  if (in.Take('Z') || in.Take('z')) return 0;
  const int sign = in.Take('+') ? 1 : in.Take('-') ? -1 : 0;
  if (sign == 0) return std::nullopt;
  const auto hours = in.Digits(2);
  if (!hours) return std::nullopt;
  int minutes = 0;
  if (!in.AtEnd()) {
    in.Take(':');  // ±hh:mm and ±hhmm
    const auto read = in.Digits(2);
    if (!read) return std::nullopt;
    minutes = *read;
  }
  // The limit is on hours and minutes together: +14:00 passes, +14:01 does not.
  if (minutes > 59 || *hours * 60 + minutes > 14 * 60) return std::nullopt;
  return sign * (*hours * 60 + minutes) * kTicksPerMinute;
}

}  // namespace

std::optional<core::DateTime> IsoDateTime::Parse(std::string_view text) {
  Cursor in(engine::TrimText(text));
  const auto year = in.Digits(4);
  if (!year || *year < 1 || !in.Take('-')) return std::nullopt;
  const auto month = in.Digits(2);
  if (!month || *month < 1 || *month > 12 || !in.Take('-')) return std::nullopt;
  const auto day = in.Digits(2);
  if (!day || *day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
  int64_t ticks = DaysBefore(*year, *month, *day) * kTicksPerDay;
  if (in.AtEnd()) return core::DateTime(ticks, core::DateTime::Kind::Unspecified);

  // A zone needs a time before it, so "2024-03-17Z" is refused here.
  if (!in.Take('T') && !in.Take('t') && !in.Take(' ')) return std::nullopt;
  const auto time = TimeOfDay(in);
  if (!time) return std::nullopt;
  ticks += *time;
  if (in.AtEnd()) return core::DateTime(ticks, core::DateTime::Kind::Unspecified);

  const auto offset = Offset(in);
  if (!offset || !in.AtEnd()) return std::nullopt;
  const int64_t utc = ticks - *offset;
  // A valid local time can leave the range once shifted: 0001-01-01T00:00 at +01:00 lies before
  // tick 0.
  if (utc < 0 || utc > core::DateTime::kMaxTicks) return std::nullopt;
  return core::DateTime(utc, core::DateTime::Kind::Utc);
}

}  // namespace content
