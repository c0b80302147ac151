// EventCollector: the analytics events posted to POST /__collect, kept in arrival order and
// read back as JSON lines (one compact object per line) at GET /__control/collected.
// A posted body is one event object, an array of event objects, or JSON lines of objects;
// a body with anything else is refused whole, so a test never sees half a batch.
//
// Thread safety: any thread; events are guarded by mutex_.

#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Json.h"

namespace devserver {

class EventCollector {
 public:
  static constexpr size_t kCapacity = 100000;

  // The number of events stored from `body`; none with `*error` set when it is refused.
  std::optional<size_t> Add(std::string_view body, std::string* error);
  // Every event kept, one JSON object per line, each line ending in "\n".
  std::string Lines() const;
  void Clear();

 private:
  static std::optional<std::vector<Json>> Parse(std::string_view body);

  mutable std::mutex mutex_;
  std::vector<Json> events_;  // guarded by mutex_
};

}  // namespace devserver
