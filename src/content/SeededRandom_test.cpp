/*
 * Compares SeededRandom with reference draws, then follows it through a long run, ranges too wide
 * for one sample and an empty range. The expected numbers depend on the order of calls, since each
 * draw changes the generator's state.
 */
#include "content/SeededRandom.h"

#include <gtest/gtest.h>

#include <limits>

namespace content {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The values below were drawn with the .NET class library's Random (Mono), seeded alike.
struct Draws {
  int32_t seed;
  int32_t first;   // Next(100000, 999999)
  int32_t second;  // Next(100000, 999999) again
  int32_t plain;   // Next() of a fresh generator
};

class SeededRandomDraws : public ::testing::TestWithParam<Draws> {};

TEST_P(SeededRandomDraws, MatchTheReferenceGenerator) {
  SeededRandom random(GetParam().seed);
  // For seed 0 the sample 1559595546 is about 0.72624 of kMax; times 899999 and truncated it gives
  // 653618, and adding 100000 gives 753618.
  EXPECT_EQ(random.Next(100000, 999999), GetParam().first);
  EXPECT_EQ(random.Next(100000, 999999), GetParam().second);
  EXPECT_EQ(SeededRandom(GetParam().seed).Next(), GetParam().plain);
}

// The seed's sign is dropped, so 42 and -42 agree. kMin and kMax agree with 0 because their start
// value is lower by exactly kMax, which the wrap adds back.
INSTANTIATE_TEST_SUITE_P(Seeds, SeededRandomDraws,
                         ::testing::Values(Draws{0, 753618, 835592, 1559595546},
                                           Draws{1, 323801, 199669, 534011718},
                                           Draws{42, 701295, 226816, 1434747710},
                                           Draws{-42, 701295, 226816, 1434747710},
                                           Draws{1099313834, 861537, 358510, 1817100967},
                                           Draws{kMin, 753618, 835592, 1559595546},
                                           Draws{kMax, 753618, 835592, 1559595546},
                                           Draws{-1566083941, 684750, 833983, 1395271160}));

TEST(SeededRandom, LongRunsWideRangesAndEmptyRanges) {
  SeededRandom run(7);
  int32_t last = 0;
  for (int i = 0; i < 1000; ++i)
    last = run.Next();
  EXPECT_EQ(last, 1427051232);  // the table of 55 entries wraps around many times

  SeededRandom wide(42);
  EXPECT_EQ(wide.Next(kMin, kMax), 1434747709);
  EXPECT_EQ(wide.Next(kMin, kMax), -269548476);
  // The wide draws took two samples each and the empty range still takes one, so the last draw
  // uses the sixth.
  EXPECT_EQ(wide.Next(5, 5), 5);
  EXPECT_EQ(wide.Next(-10, 10), -5);
}

}  // namespace
}  // namespace content
