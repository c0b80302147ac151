#include "storage/NrbfRelease.h"

#include <utility>

namespace storage {

void NrbfRelease::Values(std::vector<NrbfValue>& values) noexcept {
  thread_local std::vector<std::vector<NrbfValue>> pending;
  thread_local bool releasing = false;
  if (values.empty()) return;
  try {
    pending.push_back(std::move(values));
  } catch (...) {
    // Out of memory for the queue: free in place, recursing as a plain destructor would.
    values.clear();
    return;
  }
  values.clear();
  if (releasing) return;
  releasing = true;
  while (!pending.empty()) {
    std::vector<NrbfValue> batch = std::move(pending.back());
    pending.pop_back();
    batch.clear();  // nested node destructors queue their values and return
  }
  releasing = false;
}

}  // namespace storage
