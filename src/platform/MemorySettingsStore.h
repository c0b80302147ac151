#pragma once
// MemorySettingsStore: a settings store that lives in memory only, for tests.
// It counts the writes per key and the flushes, so tests can tell what a
// piece of code saved. Main thread only.

#include <map>
#include <string>

#include "platform/SettingsStore.h"

namespace platform {

class MemorySettingsStore final : public SettingsStore {
 public:
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
    auto it = values.find(key);
    return it != values.end() ? it->second : std::string(fallback);
  }
  void SetString(std::string_view key, std::string_view value) override {
    values[std::string(key)] = std::string(value);
    ++writes[std::string(key)];
  }
  bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
  bool Flush() override {
    ++flushes;
    return true;
  }

  std::map<std::string, std::string, std::less<>> values;
  std::map<std::string, int, std::less<>> writes;
  int flushes = 0;
};

}  // namespace platform
