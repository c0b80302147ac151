/*
 * Fills a table of 55 numbers from the seed, then makes each new number by subtracting two entries
 * 21 places apart and storing the result back. Both Next forms draw through InternalSample, so
 * they advance one shared sequence.
 */
#include "content/SeededRandom.h"

#include <cstdlib>
#include <limits>

namespace content {
namespace {

constexpr int32_t kBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kSeed = 161803398;

// 32-bit subtraction that wraps around, as the generator was defined.
int32_t Minus(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
  // The smallest int32_t has no positive counterpart, so std::abs would overflow on it.
  const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kBig : std::abs(seed);
  int32_t mj = kSeed - subtraction;
  seedArray_[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i = 1 to 54 fills each slot from 1 to 54 once: 21, 42, 8 and
    // so on.
    const int ii = (21 * i) % 55;
    seedArray_[ii] = mk;
    mk = Minus(mj, mk);
    if (mk < 0) mk = Minus(mk, -kBig);
    mj = seedArray_[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      seedArray_[i] = Minus(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
      if (seedArray_[i] < 0) seedArray_[i] = Minus(seedArray_[i], -kBig);
    }
  }
}

int32_t SeededRandom::InternalSample() {
  if (++inext_ >= 56) inext_ = 1;
  if (++inextp_ >= 56) inextp_ = 1;
  int32_t value = Minus(seedArray_[inext_], seedArray_[inextp_]);
  // Keeps samples below kBig, so the scaled sample in Next stays below 1.
  if (value == kBig) --value;
  if (value < 0) value = Minus(value, -kBig);
  seedArray_[inext_] = value;
  return value;
}

int32_t SeededRandom::Next() {
  return InternalSample();
}

int32_t SeededRandom::Next(int32_t minValue, int32_t maxValue) {
  const int64_t range = static_cast<int64_t>(maxValue) - minValue;
  if (range <= kBig) {
    const double sample = InternalSample() * (1.0 / kBig);
    return static_cast<int32_t>(static_cast<int32_t>(sample * static_cast<double>(range)) +
                                static_cast<int64_t>(minValue));
  }
  // A range wider than 2^31 - 1 takes two samples, the second one giving the sign.
  double sample = InternalSample();
  if (InternalSample() % 2 == 0) sample = -sample;
  // Shifts the signed sample to 0 up to 2 * kBig - 2, then scales it into [0, 1).
  sample = (sample + (kBig - 1.0)) / (2.0 * kBig - 1.0);
  return static_cast<int32_t>(static_cast<int64_t>(sample * static_cast<double>(range)) + minValue);
}

}  // namespace content
