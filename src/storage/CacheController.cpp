/*
 * Serves each read from memory first and from the settings store second, and sends each write to
 * the store first and to memory second. Pictures are converted here with worker items; texts go
 * through the database controller, which shares its entry form with records. Code after a co_await
 * runs later, so the maps may have changed in between.
 */
#include "storage/CacheController.h"

#include <stdexcept>
#include <vector>

#include "core/TaskController.h"
#include "engine/ClassRegistry.h"
#include "storage/Base64Error.h"
#include "storage/Hash.h"
#include "storage/PngEncoder.h"
#include "storage/Serializer.h"

namespace storage {

CacheController::CacheController() {
  loadedSprites.reserve(kSpriteCapacity);
  loadedURLs.reserve(kURLCapacity);
}

std::string CacheController::SpriteKey(const std::string& key, bool md5) {
  return "sprite_" + (md5 ? Hash::MD5(key) : key);
}

std::string CacheController::TextKey(const std::string& key, bool md5) {
  return "text_" + (md5 ? Hash::MD5(key) : key);
}

// The key is taken by value because the coroutine outlives the caller's expression once it
// suspends.
engine::Task<CacheController::SpritePtr> CacheController::GetSprite(std::string key, bool md5) {
  const std::string entry = SpriteKey(key, md5);
  // A null picture does not count as a hit, so the store is asked again.
  if (auto found = loadedSprites.find(entry); found != loadedSprites.end() && found->second) {
    co_return found->second;
  }
  platform::SettingsStore& store = platform::Platform::settings();
  if (!store.HasKey(entry)) co_return nullptr;
  // Malformed Base64 is a stored value that is not a picture, like bytes that
  // do not decode.
  auto decode = [text = store.GetString(entry)] {
    try {
      return Serializer::Base64DecodeSync(text);
    } catch (const Base64Error&) {
      return Serializer::Bytes();
    }
  };
  const Serializer::Bytes bytes = co_await core::TaskController::WorkAsync(std::move(decode));
  SpritePtr sprite = engine::Picture::Decode(bytes);
  // If another call entered this key during the wait, its entry stays and this call still returns
  // the picture it decoded itself.
  loadedSprites.try_emplace(entry, sprite);
  co_return sprite;
}

engine::Task<> CacheController::SetSprite(std::string key, SpritePtr sprite, bool md5) {
  // The exception ends up in the task, before the store or the map is touched.
  if (!sprite) throw std::invalid_argument("SetSprite without a picture");
  const std::string entry = SpriteKey(key, md5);
  // The PNG encoding too runs on the worker: a large picture takes hundreds of milliseconds.
  auto encode = [sprite] { return Serializer::Base64EncodeSync(PngEncoder::Encode(*sprite)); };
  const std::string text = co_await core::TaskController::WorkAsync(std::move(encode));
  // Reached only when the encoding succeeded, so a failure keeps the old value.
  platform::Platform::settings().SetString(entry, text);
  loadedSprites.try_emplace(entry, std::move(sprite));
}

engine::Task<std::optional<std::string>> CacheController::GetText(std::string key, bool md5) {
  const std::string entry = TextKey(key, md5);
  if (auto found = loadedURLs.find(entry); found != loadedURLs.end()) {
    // The map also holds records under the same kind of key; for one of those the cast gives null
    // and the store is read.
    if (const auto* held = std::any_cast<std::string>(&found->second)) co_return *held;
  }
  if (!platform::Platform::settings().HasKey(entry)) co_return std::nullopt;
  // A value that cannot be read loads as the fresh default, an empty text.
  std::string text = co_await database().LoadFromStore<std::string>(entry);
  loadedURLs.try_emplace(entry, text);
  co_return text;
}

engine::Task<> CacheController::SetText(std::string key, std::string text, bool md5) {
  co_await Store(TextKey(key, md5), std::move(text));
}

engine::Task<> CacheController::SetObject(std::string key, std::string text, bool md5) {
  co_await Store(TextKey(key, md5), std::move(text));
}

void CacheController::RegisterClass() {
  engine::ClassRegistry::Register<CacheController>("CacheController");
}

}  // namespace storage
