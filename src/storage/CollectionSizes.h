#pragma once
// CollectionSizes: the sizes .NET's generic collections reach when their
// elements are added one at a time to a new collection, as the stored form
// carries them: a list's capacity, and a set's or map's bucket count (a prime).
// A reader of the stored form trusts these; .NET drops the elements of a set
// or map whose bucket count is 0.

#include <cstdint>

namespace storage {

class CollectionSizes {
 public:
  // 0 for an empty list, else 4, 8, 16, ...: the first that holds `count`.
  static int32_t ListCapacity(int32_t count);
  // 0 for an empty collection (it never held an element), else 3, 7, 17, 37,
  // ...: the bucket count after `count` additions.
  static int32_t HashSize(int32_t count);
  // The smallest prime of .NET's table (or, past it, a prime found as .NET finds
  // one) that is at least `min`.
  static int32_t GetPrime(int32_t min);
};

}  // namespace storage
