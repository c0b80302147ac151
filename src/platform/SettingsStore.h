#pragma once
// SettingsStore: the app's key-value settings store: string keys, string
// values, kept in memory and written to disk by an explicit Flush. Everything
// the student makes and every cached text or picture lives here.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored string, or `fallback` (empty by default) when the key is absent.
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  // The stored string without copying it (empty when the key is absent): the
  // store never changes a string it handed out, so a worker may read it while
  // the main thread goes on. Stores that keep no shared strings copy.
  virtual std::shared_ptr<const std::string> GetShared(std::string_view key) const {
    return std::make_shared<const std::string>(GetString(key));
  }
  // Stores or replaces the value in memory; it reaches disk at the next Flush.
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Writes every value changed since the last flush to disk, all or nothing.
  // Returns false (and logs why) when the write failed; the changes stay
  // pending for the next flush.
  virtual bool Flush() = 0;
};

}  // namespace platform
