#pragma once
// RecordStore: a read-only look into an app's settings store, for pusulam-records: the keys it
// holds, with the length of each value, and the string under a key.
//
// It leaves the store itself alone. Opening an SQLite file can change it (a write-ahead log is
// replayed into it, a broken file is set aside), so RecordStore copies DIR/settings.db and its
// log to a scratch folder, opens the copy with platform::SqliteSettingsStore, reads the key
// list through platform::SettingsDatabase (the store's interface has no list of keys), and
// removes the copy when it goes. It never calls SetString or Flush. A copy taken while the app
// is checkpointing its log may be torn; it is then reported as not usable, and a second try
// gets a good one.
//
// Owner: the command that reads the store. Main thread only, as the settings store is.
// Failure: RecordsError when DIR holds no store, the copy cannot be made or is not a usable
// store (with the store's own reason), and from Get for a key the store does not hold.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/SqliteSettingsStore.h"

namespace tools {

class RecordStore {
 public:
  struct Key {
    std::string name;
    std::size_t length = 0;  // of its value, in bytes
  };

  explicit RecordStore(const std::filesystem::path& dataDir);
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;
  ~RecordStore();

  // Every key, sorted.
  const std::vector<Key>& Keys() const { return keys_; }
  std::string Get(const std::string& key) const;

 private:
  // A folder of our own under the system's temp folder, removed with what it holds.
  struct Scratch {
    Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch();
    std::filesystem::path path;
  };

  void Copy(const std::filesystem::path& from, const std::filesystem::path& to) const;

  std::filesystem::path file_;  // the store's own file
  Scratch scratch_;
  std::vector<Key> keys_;
  std::unique_ptr<platform::SqliteSettingsStore> store_;
};

}  // namespace tools
