#pragma once
// MemoryContentCache: a stand-in for the content cache's record operations
// (GetObject, SetObject), keeping records in memory by key and counting the
// writes. One controller in the scene, like the real cache.
// For tests only. Main thread only.

#include <any>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/Singleton.h"
#include "engine/Task.h"

namespace content {

class MemoryContentCache : public core::Singleton<MemoryContentCache> {
 public:
  // The stored record of type T, or none.
  template <class T>
  engine::Task<std::shared_ptr<T>> GetObject(std::string key, bool /*md5*/) {
    auto it = stored.find(key);
    const auto* record =
        it == stored.end() ? nullptr : std::any_cast<std::shared_ptr<T>>(&it->second);
    return engine::FromResult(record ? *record : std::shared_ptr<T>());
  }
  template <class T>
  void SetObject(std::string key, std::shared_ptr<T> obj, bool /*md5*/) {
    stored.insert_or_assign(std::move(key), std::move(obj));
    ++writes;
  }

  std::unordered_map<std::string, std::any> stored;
  int writes = 0;
};

}  // namespace content
