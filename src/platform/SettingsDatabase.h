#pragma once
// SettingsDatabase: the SQLite file behind SqliteSettingsStore. It opens the
// file (creating it and its folders), reads every stored value, and writes a
// batch of values in one transaction. One table, settings(key, value); the
// file carries our application id so that another program's database is
// never taken for ours.
//
// Owned by its SqliteSettingsStore; same thread (the main thread).
//
// Durability: the file is in WAL mode. A Write is one transaction, so after a
// crash at any moment every key holds either its old or its new value (the
// next open replays or drops the WAL, whole transactions only). With
// Sync::Full, the default, a Write that returned true also survives a power
// loss or kernel crash: SQLite syncs the WAL at each commit. Sync::Normal
// skips that sync: a Write survives the app being killed, but the latest
// Writes may roll back, whole, when the phone loses power. We flush when the
// app pauses or quits, just before the phone may switch off, and the sync
// costs about 0.1 ms on a small flush and nothing measurable on a large one
// (whose checkpoint syncs anyway; see bench/platform_bench.cpp), so Full.
//
// Failure: a file that is not an SQLite database, is another program's
// database (its header lacks our application id), lacks the settings table,
// or is damaged (SQLITE_NOTADB, SQLITE_CORRUPT, a failed quick_check) is
// renamed to "<file>.broken-<UTC time>", its -wal, -shm and -journal
// companions with it, and a fresh empty store is created in its place.
// Nothing is deleted, and a file is judged from its header before SQLite
// opens it, because opening may change it. Every fault is logged; Open and
// Write report it as false.

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/SqliteConnection.h"
#include "platform/SqliteStatement.h"
#include "platform/SqliteStatus.h"

namespace platform {

class SettingsDatabase {
 public:
  enum class Sync { Normal, Full };
  struct Options {
    Sync sync = Sync::Full;
    // How long a Write waits for another process that holds the file's write
    // lock (two copies of the app on one data folder).
    std::chrono::milliseconds busyTimeout{500};
  };
  struct Value {
    std::string_view key;
    std::string_view value;
  };
  using StoredValues = std::vector<std::pair<std::string, std::string>>;

  SettingsDatabase(std::filesystem::path file, Options options);

  // Opens the file and reads every stored value into `values` (which it
  // replaces). A broken file is moved aside and the store starts empty.
  // Returns false when no database could be opened (folder not writable,
  // file locked, disk full...); `values` is then empty and Open may be tried
  // again later.
  bool Open(StoredValues& values);
  bool IsOpen() const { return connection_.IsOpen(); }

  // Stores every value (insert or replace) in one transaction: all of them or
  // none. Returns false, logged, when the transaction failed.
  // REQUIRES: IsOpen(). The bytes of `values` are read before Write returns.
  bool Write(std::span<const Value> values);

  const std::filesystem::path& file() const { return file_; }

 private:
  SqliteStatus TryOpen(StoredValues& values);
  SqliteStatus CheckHeader() const;
  SqliteStatus CheckOrCreateSchema();
  SqliteStatus Configure();
  SqliteStatus CheckIntegrity();
  SqliteStatus ReadAll(StoredValues& values);
  SqliteStatus WriteInTransaction(std::span<const Value> values);
  bool MoveAside();
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
  void Close();
  void LogFault(std::string_view what) const;

  // Constant after construction.
  const std::filesystem::path file_;
  const Options options_;

  SqliteConnection connection_;
  SqliteStatement insert_;  // after connection_: finalized before it closes
};

}  // namespace platform
