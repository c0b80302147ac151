/*
 * Fetches pictures in three layers: GetSpriteAsync looks in the cache,
 * DownloadSpriteOptimizedAsync waits for a slot, and DownloadSpriteAsync sends the request,
 * decodes the body and stores the picture. The layers share requestCount, which only the middle
 * one changes, so calling the last one directly bypasses the limit. Awake must run first, because
 * the failure paths return defaultSprite.
 */
#include "content/WWWHelper.h"

#include "core/TaskController.h"
#include "core/Wait.h"
#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/SpriteCatalog.h"
#include "platform/Platform.h"
#include "platform/WebRequests.h"
#include "storage/CacheController.h"

namespace content {
namespace {

// Four bytes a pixel, 8 * 8 * 4 = 256 in all. The loop sets every fourth byte from index 3, the
// alpha, to 0xFF to make the grey opaque.
WWWHelper::SpritePtr PlainPlaceholder() {
  constexpr int kSide = 8;
  std::vector<uint8_t> grey(kSide * kSide * 4, 0xE1);
  for (size_t i = 3; i < grey.size(); i += 4)
    grey[i] = 0xFF;
  return std::make_shared<const engine::Picture>(kSide, kSide, std::move(grey));
}

}  // namespace

void WWWHelper::Awake() {
  Register();
  defaultSprite = engine::SpriteCatalog::Current().PictureOf("defaultSprite");
  if (!defaultSprite) defaultSprite = PlainPlaceholder();
}

engine::Task<WWWHelper::SpritePtr> WWWHelper::GetSpriteAsync(std::string url, bool useCache,
                                                             bool /*downloadAgain*/) {
  // Skipping the cache affects reading only: the fresh download is still stored there.
  if (useCache) {
    if (auto* cache = storage::CacheController::instance()) {
      SpritePtr cached = co_await cache->GetSprite(url, true);
      if (cached) co_return cached;
    }
  }
  co_return co_await DownloadSpriteOptimizedAsync(std::move(url));
}

engine::Task<WWWHelper::SpritePtr> WWWHelper::DownloadSpriteOptimizedAsync(std::string url) {
  // Whoever looks first after a slot frees goes next.
  co_await core::Wait::While([this] { return requestCount > MAX_REQUEST - 1; });
  // The slot is taken right after the wait, with no co_await between, so another waiter cannot
  // slip in. With a limit of 4, a count of 4 waits and 3 goes on.
  ++requestCount;
  SpritePtr sprite;
  try {
    sprite = co_await DownloadSpriteAsync(std::move(url));
  } catch (...) {
    // The slot must be given back on this path too, or each exception would lower the limit for
    // good.
    --requestCount;
    throw;
  }
  --requestCount;
  co_return sprite;
}

engine::Task<WWWHelper::SpritePtr> WWWHelper::DownloadSpriteAsync(std::string url) {
  std::shared_ptr<platform::WebRequest> request;
  try {
    platform::HttpRequest get;
    get.url = url;
    request = platform::Platform::web().Send(get);
  } catch (const std::exception& error) {
    engine::Log::Error("picture " + url + " could not be asked for: " + error.what());
    co_return defaultSprite;
  }
  co_await core::Wait::While([request] { return !request->isDone(); }, {}, 0);
  const platform::HttpResponse& response = request->response();
  if (response.Failed() || !response.IsSuccessStatus()) {
    engine::Log::Error("picture " + url + " did not download: " +
                       (response.Failed() ? response.error : std::to_string(response.status)));
    co_return defaultSprite;
  }
  // Named, not a temporary inside the co_await (see the build notes on g++).
  auto decode = [body = response.body] {
    return engine::Picture::Decode(
        std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  };
  SpritePtr picture = co_await core::TaskController::WorkAsync(std::move(decode));
  if (!picture) {
    engine::Log::Error("picture " + url + " is not a PNG or JPEG picture");
    co_return defaultSprite;
  }
  if (auto* cache = storage::CacheController::instance()) cache->SetSprite(url, picture, true);
  co_return picture;
}

void WWWHelper::RegisterClass() {
  engine::ClassRegistry::Register<WWWHelper>("WWWHelper");
}

}  // namespace content
