#pragma once
// SettingsStore: the app's key-value settings store: string keys, string
// values, kept in memory and written to disk by an explicit Flush. Everything
// the student makes and every cached text or picture lives here.
// Main thread only.

#include <string>
#include <string_view>

namespace platform {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored string, or `fallback` (empty by default) when the key is absent.
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  // Stores or replaces the value in memory; it reaches disk at the next Flush.
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Writes every value changed since the last flush to disk, all or nothing.
  // Returns false (and logs why) when the write failed; the changes stay
  // pending for the next flush.
  virtual bool Flush() = 0;
};

}  // namespace platform
