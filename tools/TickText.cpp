/*
 * Converts date-times and time spans between counts of ticks and text, in both directions. The
 * From functions split a count into days and ticks of the day and share ClockText for the clock
 * part. The Parse functions walk the text with a Cursor, share ReadMinutesAndSeconds, and give
 * nullopt for anything that does not fit the form or the range. A date-time has a fixed layout,
 * while a time span leaves out days and fraction when they are zero.
 */
#include "TickText.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace tools {
namespace {

using storage::NrbfDateTime;
using storage::NrbfDateTimeKind;

// A tick is 100 nanoseconds. The products are 64-bit because a day is already 864,000,000,000
// ticks.
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::uint64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::uint64_t kTicksPerDay = 24 * kTicksPerHour;
// Days from 0001-01-01 to 1970-01-01, the epoch of std::chrono::sys_days.
constexpr std::int64_t kDaysBeforeEpoch = 719'162;
// TimeSpan.MaxValue is 10675199.02:48:05.4775807.
constexpr std::uint64_t kMaxSpanDays = 10'675'199;

// Indexed by the numeric value of NrbfDateTimeKind in both directions, so the order here must stay
// that of the enum.
constexpr std::array<const char*, 4> kKindNames = {"Unspecified", "Utc", "Local", "LocalAmbiguous"};

// Reads the fixed-width fields of a text from left to right.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  // Exactly `count` digits.
  bool Digits(std::size_t count, std::uint64_t& out) {
    // position_ never passes the size, so the subtraction cannot wrap. The position moves only
    // after all digits were read, so a failed call consumes nothing, though `out` may hold a
    // partial number.
    if (text_.size() - position_ < count) return false;
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
      char c = text_[position_ + i];
      if (c < '0' || c > '9') return false;
      out = out * 10 + static_cast<std::uint64_t>(c - '0');
    }
    position_ += count;
    return true;
  }
  // One to `most` digits.
  bool SomeDigits(std::size_t most, std::uint64_t& out, std::size_t& count) {
    // Counts first, then lets Digits do the reading. With `most` 8, "123456789" gives the first
    // eight digits and leaves the 9, at which the caller's next Skip fails.
    count = 0;
    while (count < most && position_ + count < text_.size() && text_[position_ + count] >= '0' &&
           text_[position_ + count] <= '9') {
      ++count;
    }
    return count > 0 && Digits(count, out);
  }
  bool Skip(char c) {
    // Consumes the character only on a match, so a caller can also use it to ask for an optional
    // part.
    if (position_ == text_.size() || text_[position_] != c) return false;
    ++position_;
    return true;
  }
  std::string_view Rest() const { return text_.substr(position_); }
  bool AtEnd() const { return position_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// "hh:mm:ss" and, when `fraction` is not 0, ".fffffff".
std::string ClockText(std::uint64_t ticksOfDay) {
  // Expects less than a day, since the hours are not reduced. 37,235,000,000 ticks are 3723
  // seconds and 5,000,000 ticks, which gives "01:02:03.5000000".
  std::uint64_t fraction = ticksOfDay % kTicksPerSecond;
  char text[32];
  int length = std::snprintf(text, sizeof text, "%02u:%02u:%02u",
                             static_cast<unsigned>(ticksOfDay / kTicksPerHour),
                             static_cast<unsigned>(ticksOfDay / kTicksPerMinute % 60),
                             static_cast<unsigned>(ticksOfDay / kTicksPerSecond % 60));
  std::string clock(text, static_cast<std::size_t>(length));
  if (fraction != 0) {
    // Padded to seven digits, because a fraction of 5 ticks is ".0000005" and not ".5".
    length = std::snprintf(text, sizeof text, ".%07u", static_cast<unsigned>(fraction));
    clock.append(text, static_cast<std::size_t>(length));
  }
  return clock;
}

// "hh:mm:ss" as ticks, after the hours were read.
bool ReadMinutesAndSeconds(Cursor& in, std::uint64_t hours, std::uint64_t& ticks) {
  std::uint64_t minutes = 0;
  std::uint64_t seconds = 0;
  // The limit on hours is here so that it holds for both parsers. `ticks` is set only on success.
  if (hours > 23 || !in.Skip(':') || !in.Digits(2, minutes) || minutes > 59 || !in.Skip(':') ||
      !in.Digits(2, seconds) || seconds > 59) {
    return false;
  }
  ticks = hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond;
  return true;
}

}  // namespace

std::string TickText::FromDateTime(NrbfDateTime value) {
  std::uint64_t ticks = value.ticks();
  const auto days = static_cast<std::int64_t>(ticks / kTicksPerDay);
  // The calendar type counts from 1970, so the day number is shifted: 719,162 days become 0, which
  // is 1970-01-01.
  const std::chrono::year_month_day date{
      std::chrono::sys_days{std::chrono::days{days - kDaysBeforeEpoch}}};
  std::uint64_t ofDay = ticks % kTicksPerDay;
  char text[48];
  int length =
      std::snprintf(text, sizeof text, "%04d-%02u-%02uT%s.%07u %s", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                    ClockText(ofDay - ofDay % kTicksPerSecond).c_str(),
                    static_cast<unsigned>(ofDay % kTicksPerSecond),
                    kKindNames[static_cast<std::size_t>(value.kind())]);
  return std::string(text, static_cast<std::size_t>(length));
}

std::optional<NrbfDateTime> TickText::ParseDateTime(std::string_view text) {
  Cursor in(text);
  std::uint64_t year = 0;
  std::uint64_t month = 0;
  std::uint64_t day = 0;
  std::uint64_t hours = 0;
  std::uint64_t clock = 0;
  std::uint64_t fraction = 0;
  if (!in.Digits(4, year) || !in.Skip('-') || !in.Digits(2, month) || !in.Skip('-') ||
      !in.Digits(2, day) || !in.Skip('T') || !in.Digits(2, hours) ||
      !ReadMinutesAndSeconds(in, hours, clock) || !in.Skip('.') || !in.Digits(7, fraction) ||
      !in.Skip(' ')) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(year)},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // ok() refuses days the calendar lacks, such as 2023-02-29. It accepts year 0, which lies before
  // tick 0 and would make the day count below negative, so that is refused separately.
  if (year == 0 || !date.ok()) return std::nullopt;
  std::optional<NrbfDateTimeKind> kind;
  for (std::size_t i = 0; i < kKindNames.size(); ++i) {
    // Compares all that is left, so text after the kind fails and "LocalAmbiguous" is not taken
    // for "Local".
    if (in.Rest() == kKindNames[i]) kind = static_cast<NrbfDateTimeKind>(i);
  }
  if (!kind) return std::nullopt;
  const std::int64_t days =
      std::chrono::sys_days{date}.time_since_epoch().count() + kDaysBeforeEpoch;
  return NrbfDateTime::FromTicks(static_cast<std::uint64_t>(days) * kTicksPerDay + clock + fraction,
                                 *kind);
}

std::string TickText::FromTimeSpan(std::int64_t ticks) {
  // The magnitude in unsigned arithmetic, so that TimeSpan.MinValue has one too.
  const auto raw = static_cast<std::uint64_t>(ticks);
  // For -1, raw is 2^64 - 1 and the subtraction wraps to 1.
  const std::uint64_t magnitude = ticks < 0 ? std::uint64_t{0} - raw : raw;
  std::string text = ticks < 0 ? "-" : "";
  // 36 hours give "1.12:00:00"; below one day the number and its dot are left out.
  if (magnitude >= kTicksPerDay) text += std::to_string(magnitude / kTicksPerDay) + ".";
  return text + ClockText(magnitude % kTicksPerDay);
}

std::optional<std::int64_t> TickText::ParseTimeSpan(std::string_view text) {
  Cursor in(text);
  const bool negative = in.Skip('-');
  std::uint64_t first = 0;
  std::size_t digits = 0;
  // This number may be days or hours; only the character after it tells. Eight digits are enough
  // for kMaxSpanDays.
  if (!in.SomeDigits(8, first, digits)) return std::nullopt;
  std::uint64_t days = 0;
  std::uint64_t hours = first;
  if (in.Skip('.')) {
    days = first;
    // The bound on days keeps the product below within 64 bits.
    if (days > kMaxSpanDays || !in.Digits(2, hours)) return std::nullopt;
  } else if (digits != 2) {
    // Without days the hours need two digits: "05:00:00" is read, "5:00:00" is not.
    return std::nullopt;
  }
  std::uint64_t clock = 0;
  std::uint64_t fraction = 0;
  if (!ReadMinutesAndSeconds(in, hours, clock)) return std::nullopt;
  // The fraction is optional, but once its dot is there, seven digits must follow.
  if (in.Skip('.') && !in.Digits(7, fraction)) return std::nullopt;
  if (!in.AtEnd()) return std::nullopt;
  const std::uint64_t magnitude = days * kTicksPerDay + clock + fraction;
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;  // |TimeSpan.MinValue|
  // The negative range reaches one tick further: a magnitude of 2^63 is valid only with a minus
  // sign.
  if (magnitude > kLimit || (!negative && magnitude == kLimit)) return std::nullopt;
  // Negated while unsigned, because 2^63 has no positive int64 to negate; the cast then gives the
  // smallest int64.
  if (negative) return static_cast<std::int64_t>(std::uint64_t{0} - magnitude);
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace tools
