#pragma once
// CacheController: keeps what the app downloaded, so that screens can show it
// at once and without a network: pictures by their address, texts and parsed
// records by their request address. Nothing expires: an entry stays until a
// newer download overwrites it.
//
// Each entry is one value of the settings store: "sprite_{0}" for a picture
// (the Base64 of its PNG), "text_{0}" for a text or record (its stored string
// form, Serializer; a text as a string root), where {0} is the caller's key or,
// when the caller asks for hashing, Hash::MD5 of it. Entries read or written
// during a run are also held in memory (loadedSprites, loadedURLs, by entry
// key). An in-memory entry, once made, is not replaced during the run: a later
// write of the same key changes the stored value only, which a later run reads.
//
// One controller in the scene for the whole run. Main thread only: the maps
// and the store are touched there; Base64 and serialisation run as work items
// and every task completes on the main thread. Writes return at once and
// finish later (await the task to know when); they do not flush the store.
// Failure: a stored picture that is not a picture gives none; a stored text or
// record that cannot be read (DatabaseController::LoadFromStore) gives the
// fresh default, an empty text or a new record, which is returned and entered;
// a failed encoding ends the write's task with its error and leaves the stored
// value as it was.
// REQUIRES: a DatabaseController in the scene for texts and records (they are
// encoded and decoded through it).

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/Singleton.h"
#include "engine/Picture.h"
#include "engine/Task.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "storage/DatabaseController.h"

namespace storage {

class CacheController : public core::Singleton<CacheController> {
 public:
  // A picture as images show it (decoded pixels, shown whole, pivot at the centre).
  using SpritePtr = std::shared_ptr<const engine::Picture>;

  // Entry key to picture; a none entry means the stored value was not a
  // picture and is read again from the store next time.
  std::unordered_map<std::string, SpritePtr> loadedSprites;
  // Entry key to the cached text or record (held as its own type).
  std::unordered_map<std::string, std::any> loadedURLs;

  CacheController();

  // The cached picture, or none.
  engine::Task<SpritePtr> GetSprite(std::string key, bool md5 = false);
  // Stores `sprite` as PNG. REQUIRES: `sprite` is not none.
  engine::Task<> SetSprite(std::string key, SpritePtr sprite, bool md5 = false);
  // The cached text, or none.
  engine::Task<std::optional<std::string>> GetText(std::string key, bool md5 = true);
  engine::Task<> SetText(std::string key, std::string text, bool md5 = true);
  // The cached record of type T (a record, or anything else the stored form
  // holds, such as a list), or none.
  template <class T>
  engine::Task<std::shared_ptr<T>> GetObject(std::string key, bool md5 = true);
  template <class T>
  engine::Task<> SetObject(std::string key, std::shared_ptr<T> obj, bool md5 = true);
  // A text given to SetObject is stored as SetText stores it.
  engine::Task<> SetObject(std::string key, std::string text, bool md5 = true);

  // The entry keys of the settings store.
  static std::string SpriteKey(const std::string& key, bool md5);
  static std::string TextKey(const std::string& key, bool md5);

  static constexpr size_t kSpriteCapacity = 30;
  static constexpr size_t kURLCapacity = 100;

  static void RegisterClass();

 private:
  // Stores the stored form of `value` under `entry`, then enters `value` in
  // memory unless the entry is held already.
  template <class V>
  engine::Task<> Store(std::string entry, V value);
};

template <class T>
engine::Task<std::shared_ptr<T>> CacheController::GetObject(std::string key, bool md5) {
  const std::string entry = TextKey(key, md5);
  if (auto found = loadedURLs.find(entry); found != loadedURLs.end()) {
    const auto* held = std::any_cast<std::shared_ptr<T>>(&found->second);
    if (held != nullptr && *held) co_return *held;
  }
  if (!platform::Platform::settings().HasKey(entry)) co_return nullptr;
  // A value that cannot be read loads as a fresh default T.
  auto record = std::make_shared<T>(co_await database().LoadFromStore<T>(entry));
  loadedURLs.try_emplace(entry, record);
  co_return record;
}

template <class T>
engine::Task<> CacheController::SetObject(std::string key, std::shared_ptr<T> obj, bool md5) {
  co_await Store(TextKey(key, md5), std::move(obj));
}

template <class V>
engine::Task<> CacheController::Store(std::string entry, V value) {
  const std::string text = co_await database().Serialize(value, true);
  platform::Platform::settings().SetString(entry, text);
  loadedURLs.try_emplace(entry, std::move(value));
}

}  // namespace storage
