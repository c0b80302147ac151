#pragma once
// SqliteSettingsStore: the settings store of one installed app, kept in one
// SQLite file (see SettingsDatabase for the file, its durability and what
// happens to a broken file). Every value is read into memory when the store
// is made; GetString and HasKey never touch the disk; SetString changes
// memory and marks the key pending; Flush writes every pending key in one
// transaction, so a crash leaves each key with its old or its new value.
//
// Owner: the app's composition root makes one per run and keeps it for the
// whole run. Destroying the store does not flush: pending changes are dropped
// (and a warning says how many).
// Thread: main thread only, construction included.
// Failure: nothing throws. A broken file is moved aside and the store starts
// empty. When no file can be opened at all the store works in memory, Flush
// returns false, and each Flush tries to open the file again (reading the
// values stored there, except the keys already set in memory).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/SettingsDatabase.h"
#include "platform/SettingsStore.h"

namespace platform {

class SqliteSettingsStore : public SettingsStore {
 public:
  using Options = SettingsDatabase::Options;
  using Sync = SettingsDatabase::Sync;

  // `file` is the database file, usually SettingsLocation's file in the app's
  // data folder; missing folders are created.
  explicit SqliteSettingsStore(std::filesystem::path file, Options options = {});
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;
  ~SqliteSettingsStore() override;

  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  std::shared_ptr<const std::string> GetShared(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  bool Flush() override;

  // Whether a database file is open behind the store (false: memory only,
  // after a failure to open it).
  bool IsBackedByFile() const { return database_.IsOpen(); }
  size_t PendingCount() const { return pendingCount_; }

 private:
  struct Entry {
    std::shared_ptr<const std::string> value = std::make_shared<const std::string>();
    bool pending = false;  // changed since the last successful Flush
  };
  // Transparent, so that lookups by string_view do not allocate.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  bool OpenDatabase();

  // Main thread only.
  SettingsDatabase database_;
  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> values_;
  size_t pendingCount_ = 0;
};

}  // namespace platform
