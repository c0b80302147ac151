/*
 * A read asks the text cache first: a hit returns that copy and queues a refresh for a later
 * frame, while a miss waits for the server and stores what it sent. The endpoint methods only
 * build an address and hand it to GetText. Both the miss and the refresh write through Store,
 * under the full URL, query included, so each page has its own entry.
 */
#include "content/APIController.h"

#include <utility>

#include "content/AsyncWWW.h"
#include "content/JsonController.h"
#include "core/APIConstants.h"
#include "core/MainThreadHelper.h"
#include "engine/ClassRegistry.h"
#include "storage/CacheController.h"

namespace content {

engine::Task<std::optional<std::string>> APIController::GetText(std::string url) {
  std::optional<std::string> text;
  if (storage::CacheController* cache = storage::CacheController::instance())
    text = co_await cache->GetText(url, true);
  if (text) {
    // The lambda holds its own copy of url, because it runs after this coroutine has returned and
    // its parameter may be gone.
    core::MainThreadHelper::Enqueue([url] { return Refresh(url); });
    co_return text;
  }
  text = co_await AsyncWWW(url, std::nullopt).SendWebRequest();
  // Stores a copy, since text is still to be returned.
  if (text) Store(url, *text);
  co_return text;
}

engine::Task<std::optional<std::string>> APIController::GetFreeTestsAsync(int page) {
  const std::string url = JsonController::FormatApiUrl(
      core::APIConstants::URL() + std::string(core::APIConstants::FREE_TESTS), page);
  co_return co_await GetText(url);
}

engine::Task<std::optional<std::string>> APIController::GetExamsAsync() {
  co_return co_await GetText(core::APIConstants::URL() + std::string(core::APIConstants::EXAMS));
}

engine::Task<std::optional<std::string>> APIController::GetSlidersAsync() {
  co_return co_await GetText(core::APIConstants::URL() + std::string(core::APIConstants::SLIDERS));
}

engine::Task<> APIController::Refresh(std::string url) {
  std::optional<std::string> text = co_await AsyncWWW(url, std::nullopt).SendWebRequest();
  if (text) Store(url, std::move(*text));
}

void APIController::Store(const std::string& url, std::string text) {
  // The write finishes later; nobody waits for it.
  if (storage::CacheController* cache = storage::CacheController::instance())
    cache->SetObject(url, std::move(text), true);
}

void APIController::RegisterClass() {
  engine::ClassRegistry::Register<APIController>("APIController");
}

}  // namespace content
