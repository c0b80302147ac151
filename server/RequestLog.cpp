/*
 * Appends at the back and drops from the front once kCapacity is exceeded; Entries returns a copy
 * made under the lock, so later changes don't touch it.
 */
#include "server/RequestLog.h"

namespace devserver {

void RequestLog::Add(Json entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
  if (entries_.size() > kCapacity) entries_.pop_front();
}

Json RequestLog::Entries() const {
  std::lock_guard lock(mutex_);
  Json entries = Json::array();
  for (const auto& entry : entries_)
    entries.push_back(entry);
  return entries;
}

void RequestLog::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace devserver
