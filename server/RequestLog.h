// RequestLog: the requests the server has answered, other than control requests, so that the
// app's tests can check what the app sent. Each entry is a JSON object:
//   {"method": "GET", "host": "yks.localhost:PORT", "path": "/api/topics/?offset=0",
//    "headers": {"User-Agent": "...", ...}, "body": "..."}
// "path" is the request target as sent (query included, not decoded); "headers" holds every
// header the client sent (repeated names joined with ", "); "body" is there only when the
// request had one. The newest kCapacity entries are kept.
//
// Thread safety: any thread; entries are guarded by mutex_.

#pragma once

#include <deque>
#include <mutex>

#include "server/Json.h"

namespace devserver {

class RequestLog {
 public:
  static constexpr size_t kCapacity = 10000;

  void Add(Json entry);
  // Every entry kept, oldest first.
  Json Entries() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<Json> entries_;  // guarded by mutex_
};

}  // namespace devserver
