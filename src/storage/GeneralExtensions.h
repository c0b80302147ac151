#pragma once
// GeneralExtensions: small helpers used across the app: map access that never
// throws, form-post pairs, and a deep copy of a record through its stored form.
// Main thread only for Copy; the map helpers are plain functions.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/TaskController.h"
#include "engine/Log.h"
#include "engine/Task.h"
#include "storage/RecordCopy.h"
#include "storage/Serializer.h"

namespace storage {

class GeneralExtensions {
 public:
  // Inserts or replaces, and returns the stored value.
  template <class Map, class K, class V>
  static typename Map::mapped_type& Set(Map& map, K&& key, V&& value) {
    return map.insert_or_assign(std::forward<K>(key), std::forward<V>(value)).first->second;
  }
  template <class Map, class K, class V>
  static typename Map::mapped_type& Insert(Map& map, K&& key, V&& value) {
    return Set(map, std::forward<K>(key), std::forward<V>(value));
  }
  // The value under `key`, or `fallback`.
  template <class Map, class K>
  static typename Map::mapped_type Get(const Map& map, const K& key,
                                       typename Map::mapped_type fallback) {
    auto it = map.find(key);
    return it != map.end() ? it->second : fallback;
  }
  // The value under `key`, or the type's empty value.
  template <class Map, class K>
  static typename Map::mapped_type TryGet(const Map& map, const K& key) {
    return Get(map, key, typename Map::mapped_type{});
  }
  // The map as name-value text pairs, for form posts.
  static std::vector<std::pair<std::string, std::string>> ToNameValueCollection(
      const std::map<std::string, std::string>& map) {
    return {map.begin(), map.end()};
  }

  // A deep copy of `value` made by writing and reading its stored form on a
  // worker; none (and the error line "Can't serialize this object.") when
  // either step fails. The worker reads a copy taken on the calling (main)
  // thread, so the original may change at once.
  template <class T>
  static engine::Task<std::optional<T>> Copy(const T& value) {
    auto copy = [snapshot = RecordCopy::Of(value)]() -> std::optional<T> {
      try {
        const auto bytes = Serializer::Serialize(snapshot);
        if (!bytes) throw NrbfError("nothing to serialize");
        return Serializer::DeSerialize<T>(*bytes);
      } catch (const std::exception&) {
        engine::Log::Error("Can't serialize this object.");
        return std::nullopt;
      }
    };
    co_return co_await core::TaskController::WorkAsync(std::move(copy));
  }
};

}  // namespace storage
