#pragma once
// NrbfRelease: frees the values of a graph node without recursing into the nodes they link to.
//
// A long chain of objects (a linked list read from a stream) would otherwise be destroyed by
// one nested destructor call per link and could exhaust the stack. NrbfObject and NrbfArray
// hand their values here from their destructors; values queued while a release is running on
// the same thread are freed by that outer release, in a loop. Per-thread, no locking.

#include <vector>

#include "storage/NrbfValue.h"

namespace storage {

class NrbfRelease {
 public:
  // Empties `values`, freeing them now or, when called from inside another release on this
  // thread, as part of that release's loop.
  static void Values(std::vector<NrbfValue>& values) noexcept;
};

}  // namespace storage
