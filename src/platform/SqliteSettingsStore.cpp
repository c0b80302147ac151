/*
 * Serves settings from a map in memory and uses the database at two points: opening, which fills
 * the map, and Flush, which writes the changed entries. SetString marks an entry pending and
 * pendingCount_ mirrors the number of marked entries, so the two must change together.
 */
#include "platform/SqliteSettingsStore.h"

#include <vector>

#include "engine/Log.h"
#include "engine/MainThread.h"

namespace platform {

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file, Options options)
    : database_(std::move(file), options) {
  engine::MainThread::Check("SqliteSettingsStore");
  // The result is not needed here: Flush tries again while no file is open.
  OpenDatabase();
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (pendingCount_ == 0) return;
  engine::Log::Warning("settings store: closing " + database_.file().string() + " with " +
                       std::to_string(pendingCount_) + " changes never flushed");
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  engine::MainThread::Check("SqliteSettingsStore::GetString");
  const auto found = values_.find(key);
  return std::string(found == values_.end() ? fallback : std::string_view(*found->second.value));
}

std::shared_ptr<const std::string> SqliteSettingsStore::GetShared(std::string_view key) const {
  engine::MainThread::Check("SqliteSettingsStore::GetShared");
  const auto found = values_.find(key);
  return found == values_.end() ? std::make_shared<const std::string>() : found->second.value;
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  engine::MainThread::Check("SqliteSettingsStore::SetString");
  auto found = values_.find(key);
  if (found == values_.end()) {
    // A new key skips the comparison below, so setting an absent key to "" still makes it pending.
    found = values_.emplace(std::string(key), Entry{}).first;
  } else if (*found->second.value == value) {
    // Unchanged: a key that is not pending already holds this value on disk.
    return;
  }
  // A new string: readers holding the old one (GetShared) keep it unchanged.
  found->second.value = std::make_shared<const std::string>(value);
  // Counted once per key: two changes to one key before a flush leave pendingCount_ at 1.
  if (!found->second.pending) {
    found->second.pending = true;
    ++pendingCount_;
  }
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  engine::MainThread::Check("SqliteSettingsStore::HasKey");
  return values_.find(key) != values_.end();
}

bool SqliteSettingsStore::Flush() {
  engine::MainThread::Check("SqliteSettingsStore::Flush");
  if (pendingCount_ == 0) return true;
  if (!database_.IsOpen() && !OpenDatabase()) {
    engine::Log::Error("settings store: " + std::to_string(pendingCount_) +
                       " changes stay pending, the file cannot be opened");
    return false;
  }
  std::vector<SettingsDatabase::Value> pending;
  pending.reserve(pendingCount_);
  // The views point into values_, which must not change until Write returns.
  for (const auto& [key, entry] : values_) {
    if (entry.pending) pending.push_back({key, *entry.value});
  }
  // On failure the marks and the count stay as they are, so the next Flush sends the same keys
  // again.
  if (!database_.Write(pending)) return false;
  for (auto& [key, entry] : values_)
    entry.pending = false;
  pendingCount_ = 0;
  return true;
}

bool SqliteSettingsStore::OpenDatabase() {
  SettingsDatabase::StoredValues stored;
  if (!database_.Open(stored)) return false;
  // Keys set while the store had no file are newer than what the file holds.
  for (auto& [key, value] : stored) {
    // try_emplace leaves an existing key alone, pending mark included. Keys added here start as
    // not pending, since the file already holds them.
    values_.try_emplace(std::move(key),
                        Entry{std::make_shared<const std::string>(std::move(value))});
  }
  return true;
}

}  // namespace platform
