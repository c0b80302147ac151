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
// record that cannot be read gives the fresh default of
// DatabaseController::LoadFromStore, which is returned and entered; a failed
// encoding ends the write's task with its error and leaves the stored value as
// it was.
// REQUIRES: a DatabaseController in the scene for texts and records (they are
// encoded and decoded through it).

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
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
  // GetObject and SetObject for a text.
  engine::Task<std::optional<std::string>> GetText(std::string key, bool md5 = true);
  engine::Task<> SetText(std::string key, std::string text, bool md5 = true);
  // The cached value of type T, or none. T is a text, a record held by a
  // shared_ptr or a list of them (what LoadFromStore reads).
  template <class T>
  engine::Task<std::optional<T>> GetObject(std::string key, bool md5 = true);
  template <class T>
  engine::Task<> SetObject(std::string key, T obj, bool md5 = true);

  // The entry keys of the settings store.
  static std::string SpriteKey(const std::string& key, bool md5);
  static std::string TextKey(const std::string& key, bool md5);

  static constexpr size_t kSpriteCapacity = 30;
  static constexpr size_t kURLCapacity = 100;

  static void RegisterClass();

 private:
  // A value that counts as none: an empty pointer or optional.
  template <class T>
  static bool IsPresent(const T& value) {
    if constexpr (requires { static_cast<bool>(value); } && !std::is_same_v<T, bool>) {
      return static_cast<bool>(value);
    } else {
      return true;
    }
  }
};

template <class T>
engine::Task<std::optional<T>> CacheController::GetObject(std::string key, bool md5) {
  const std::string entry = TextKey(key, md5);
  if (auto found = loadedURLs.find(entry); found != loadedURLs.end()) {
    const T* held = std::any_cast<T>(&found->second);
    if (held != nullptr && IsPresent(*held)) co_return *held;
  }
  if (!platform::Platform::settings().HasKey(entry)) co_return std::nullopt;
  T loaded = co_await database().LoadFromStore<T>(entry);
  if (!IsPresent(loaded)) co_return std::nullopt;
  loadedURLs.try_emplace(entry, loaded);
  co_return loaded;
}

template <class T>
engine::Task<> CacheController::SetObject(std::string key, T obj, bool md5) {
  const std::string entry = TextKey(key, md5);
  const std::string text = co_await database().Serialize(obj, true);
  platform::Platform::settings().SetString(entry, text);
  loadedURLs.try_emplace(entry, std::move(obj));
}

}  // namespace storage
