/*
 * Computes sizes by replaying growth from an empty collection: doubling for lists, and for hashed
 * collections a jump to a prime at least twice as large, taken from a table and, beyond it, by
 * trial division.
 */
#include "storage/CollectionSizes.h"

#include <cmath>

namespace storage {
namespace {

// Must stay in ascending order, because GetPrime takes the first one that is large enough.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int32_t kHashPrime = 101;

bool IsPrime(int32_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  // A composite number has a divisor no larger than its square root.
  const auto limit = static_cast<int32_t>(std::sqrt(static_cast<double>(candidate)));
  for (int32_t divisor = 3; divisor <= limit; divisor += 2) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}

}  // namespace

int32_t CollectionSizes::GetPrime(int32_t min) {
  for (int32_t prime : kPrimes) {
    if (prime >= min) return prime;
  }
  // Setting the lowest bit makes the start odd, so steps of 2 skip the even numbers.
  for (int32_t i = min | 1; i < INT32_MAX; i += 2) {
    if (IsPrime(i) && (i - 1) % kHashPrime != 0) return i;
  }
  return min;
}

int32_t CollectionSizes::ListCapacity(int32_t count) {
  if (count <= 0) return 0;
  int32_t capacity = 4;
  while (capacity < count)
    capacity *= 2;
  return capacity;
}

int32_t CollectionSizes::HashSize(int32_t count) {
  if (count <= 0) return 0;
  int32_t size = GetPrime(0);
  // For 8 elements: 3 is full at the 4th, giving GetPrime(6) = 7; that is full at the 8th, giving
  // GetPrime(14) = 17.
  for (int32_t added = 1; added <= count; ++added) {
    if (added > size) size = GetPrime(2 * size);  // full: grow to the prime past twice the size
  }
  return size;
}

}  // namespace storage
