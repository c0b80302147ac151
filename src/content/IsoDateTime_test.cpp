/*
 * Checks IsoDateTime::Parse against two tables of texts, one of accepted forms with their exact
 * ticks and kind, one of refused forms. A single parameterised test body serves both tables. The
 * expected ticks come from At and from day numbers written as constants, not from the parser's own
 * calendar arithmetic, so a mistake there cannot cancel itself out.
 */
#include "content/IsoDateTime.h"

#include <gtest/gtest.h>

#include <optional>

namespace content {
namespace {

using core::DateTime;
using Kind = DateTime::Kind;

constexpr int64_t kSecond = DateTime::kTicksPerSecond;
// Days from 0001-01-01 (checked against a calendar library).
constexpr int64_t k20240317 = 738961;
// The leap day, 17 days before 17 March: 738,961 - 17 = 738,944.
constexpr int64_t k20240229 = 738944;
// The day on which 2024-01-01T00:30 at +01:00 falls in UTC, across the turn of the year.
constexpr int64_t k20231231 = 738884;
constexpr int64_t k19700101 = 719162;

// Folds days, hours and minutes into minutes before scaling to ticks. The fraction is already in
// ticks: .345 of a second is passed as 3,450,000.
constexpr int64_t At(int64_t day, int64_t hour, int64_t minute, int64_t second,
                     int64_t fraction = 0) {
  return ((day * 24 + hour) * 60 + minute) * 60 * kSecond + second * kSecond + fraction;
}

struct Case {
  // Also printed with a failed check, to tell which row of the table broke.
  const char* text;
  // Empty when the text must be refused.
  std::optional<DateTime> expected;
};

class IsoDateTimeParse : public ::testing::TestWithParam<Case> {};

TEST_P(IsoDateTimeParse, GivesTheInstantAndKind) {
  const auto parsed = IsoDateTime::Parse(GetParam().text);
  // Ends the test when only one side has a value, so both can be dereferenced further down.
  ASSERT_EQ(parsed.has_value(), GetParam().expected.has_value()) << GetParam().text;
  if (!parsed) return;
  EXPECT_EQ(parsed->ticks(), GetParam().expected->ticks()) << GetParam().text;
  // Compared apart from the ticks, because "21:45:12" and "21:45:12Z" give the same ticks and
  // differ only in kind.
  EXPECT_EQ(parsed->kind(), GetParam().expected->kind()) << GetParam().text;
}

// Expected value for a text with a zone.
DateTime Utc(int64_t ticks) {
  return DateTime(ticks, Kind::Utc);
}
// Expected value for a text without a zone, whose time stays as written.
DateTime Plain(int64_t ticks) {
  return DateTime(ticks, Kind::Unspecified);
}

// The offsets cross midnight both ways: 21:45:12.5 at -05:30 is 03:15:12.5 on the next day, and
// 01:00 at +03:00 is 22:00 on the day before. The first and last representable moments must give
// tick 0 and kMaxTicks.
INSTANTIATE_TEST_SUITE_P(
    Accepted, IsoDateTimeParse,
    ::testing::Values(
        Case{"2024-03-17", Plain(At(k20240317, 0, 0, 0))},
        Case{"2024-03-17T21:45", Plain(At(k20240317, 21, 45, 0))},
        Case{"2024-03-17T21:45:12", Plain(At(k20240317, 21, 45, 12))},
        Case{"2024-03-17 21:45:12", Plain(At(k20240317, 21, 45, 12))},
        Case{"2024-03-17t21:45:12", Plain(At(k20240317, 21, 45, 12))},
        Case{"2024-03-17T21:45:12.345", Plain(At(k20240317, 21, 45, 12, 3'450'000))},
        Case{"2024-03-17T21:45:12,5", Plain(At(k20240317, 21, 45, 12, 5'000'000))},
        Case{"2024-03-17T21:45:12.1234567", Plain(At(k20240317, 21, 45, 12, 1'234'567))},
        // Digits past 100 ns are cut off, not rounded.
        Case{"2024-03-17T21:45:12.123456789", Plain(At(k20240317, 21, 45, 12, 1'234'567))},
        Case{"2024-03-17T21:45:12Z", Utc(At(k20240317, 21, 45, 12))},
        Case{"2024-03-17T21:45:12z", Utc(At(k20240317, 21, 45, 12))},
        Case{"2024-03-17T21:45:12.345678Z", Utc(At(k20240317, 21, 45, 12, 3'456'780))},
        Case{"2024-03-17T21:45:12+03:00", Utc(At(k20240317, 18, 45, 12))},
        Case{"2024-03-17T21:45:12+0300", Utc(At(k20240317, 18, 45, 12))},
        Case{"2024-03-17T21:45:12+03", Utc(At(k20240317, 18, 45, 12))},
        Case{"2024-03-17T21:45:12.5-05:30", Utc(At(k20240317 + 1, 3, 15, 12, 5'000'000))},
        Case{"2024-03-17T01:00:00+03:00", Utc(At(k20240317 - 1, 22, 0, 0))},
        Case{"2024-03-17T21:45+14:00", Utc(At(k20240317, 7, 45, 0))},
        Case{"2024-01-01T00:30:00+01:00", Utc(At(k20231231, 23, 30, 0))},
        Case{"2024-02-29T12:00:00Z", Utc(At(k20240229, 12, 0, 0))},
        Case{"1970-01-01T00:00:00Z", Utc(At(k19700101, 0, 0, 0))},
        Case{"0001-01-01T00:00:00", Plain(0)},
        Case{"9999-12-31T23:59:59.9999999", Plain(DateTime::kMaxTicks)},
        Case{"  2024-03-17T21:45:12Z\n", Utc(At(k20240317, 21, 45, 12))}));

// 1900 is divisible by 100 but not by 400, so it has no 29 February. The two cases with offsets at
// the ends of the calendar are well formed, but their UTC instants fall outside the range. The
// last case has full-width digits, whose bytes are not the ASCII digits the parser takes.
INSTANTIATE_TEST_SUITE_P(
    Refused, IsoDateTimeParse,
    ::testing::Values(
        Case{"", std::nullopt}, Case{"   ", std::nullopt}, Case{"2024", std::nullopt},
        Case{"2024-03", std::nullopt}, Case{"2024-3-17", std::nullopt},
        Case{"24-03-17", std::nullopt}, Case{"17.03.2024", std::nullopt},
        Case{"03/17/2024", std::nullopt}, Case{"20240317T214512Z", std::nullopt},
        Case{"0000-01-01", std::nullopt}, Case{"2024-00-10", std::nullopt},
        Case{"2024-13-01", std::nullopt}, Case{"2023-02-29", std::nullopt},
        Case{"1900-02-29", std::nullopt}, Case{"2024-04-31", std::nullopt},
        Case{"2024-03-17T", std::nullopt}, Case{"2024-03-17T24:00:00", std::nullopt},
        Case{"2024-03-17T21:60", std::nullopt}, Case{"2024-03-17T21:45:60", std::nullopt},
        Case{"2024-03-17T21", std::nullopt}, Case{"2024-03-17T21:45:12.", std::nullopt},
        Case{"2024-03-17T21:45:12+", std::nullopt}, Case{"2024-03-17T21:45:12+3", std::nullopt},
        Case{"2024-03-17T21:45:12+03:", std::nullopt},
        Case{"2024-03-17T21:45:12+03:60", std::nullopt},
        Case{"2024-03-17T21:45:12+14:01", std::nullopt},
        Case{"2024-03-17T21:45:12+15:00", std::nullopt},
        Case{"2024-03-17T21:45:12ZZ", std::nullopt}, Case{"2024-03-17T21:45:12 Z", std::nullopt},
        Case{"2024-03-17Z", std::nullopt}, Case{"2024-03-17T21:45:12+03:00x", std::nullopt},
        Case{"0001-01-01T00:00:00+01:00", std::nullopt},
        Case{"9999-12-31T23:59:59-01:00", std::nullopt}, Case{"２０２４-03-17", std::nullopt}));

}  // namespace
}  // namespace content
