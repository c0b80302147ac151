#pragma once
// SeededRandom: Knuth's subtractive pseudo-random generator in the form the
// .NET class library's Random gives it, so that a seed yields the same numbers
// on every run and every installation. Used to give the built-in flash card
// topics and cards fixed ids. A value object; one thread at a time.

#include <array>
#include <cstdint>

namespace content {

class SeededRandom {
 public:
  explicit SeededRandom(int32_t seed);

  // A number in [0, 2^31 - 1).
  int32_t Next();
  // A number in [minValue, maxValue), or minValue when the range is empty.
  // REQUIRES: minValue <= maxValue.
  int32_t Next(int32_t minValue, int32_t maxValue);

 private:
  int32_t InternalSample();

  std::array<int32_t, 56> seedArray_{};
  int inext_ = 0;
  int inextp_ = 21;
};

}  // namespace content
