#pragma once
// WWWHelper: turns a picture's address into a picture images can show: the
// cached copy when the caller allows it, else a download, with at most
// MAX_REQUEST downloads running at a time. A download that fails gives the
// placeholder "defaultSprite" instead, so a screen always gets a picture; the
// placeholder is never cached, so the next ask tries the network again.
//
// One per scene (Singleton), created at start-up. Main thread only: requests
// are made, polled and finished from the frame loop; decoding the pixels runs
// as a work item. Its coroutines belong to it: they end with it.

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/Picture.h"
#include "engine/Task.h"

namespace content {

class WWWHelper : public core::Singleton<WWWHelper> {
 public:
  using SpritePtr = std::shared_ptr<const engine::Picture>;

  static constexpr int MAX_REQUEST = 4;
  // Downloads running now.
  int requestCount = 0;
  // The placeholder, from the app's picture "defaultSprite" (a plain grey
  // picture when the app's pictures are not available, as in tests).
  SpritePtr defaultSprite;

  void Awake() override;

  // The cached picture when `useCache` and there is one, else a download.
  // `downloadAgain` has no effect.
  engine::Task<SpritePtr> GetSpriteAsync(std::string url, bool useCache, bool downloadAgain);
  // A download that waits, checking every 200 ms, for one of the slots.
  engine::Task<SpritePtr> DownloadSpriteOptimizedAsync(std::string url);
  // One download, no slots: the picture (also stored in the cache), or the
  // placeholder after any failure.
  engine::Task<SpritePtr> DownloadSpriteAsync(std::string url);

  static void RegisterClass();
};

}  // namespace content
