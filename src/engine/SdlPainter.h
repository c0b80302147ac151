#pragma once
// SdlPainter: the Painter on an SDL renderer. Rounded rectangles are drawn from
// an anti-aliased corner texture per radius (nine pieces), text runs from a
// cache of textures rendered white by SDL_ttf and tinted when drawn, pictures
// from the sprite library. A steady screen draws from the caches without
// allocating; textures unused for a few seconds are dropped.
//
// Rendering a run of text takes up to a millisecond (more for the first run
// of a face at a size), so new runs are rendered on a worker thread with its
// own fonts: until a run's texture is made, at the start of a later frame,
// the run is drawn from the same text at another size when one is cached
// (scaled), else not at all, and DrawText still returns its advance, so the
// runs after it stay in place. A run that does not render is not retried.
// With an Inline worker runs are rendered at once, in the frame that asks.
//
// Owned by the SDL frame host; borrows its renderer and libraries, which must
// outlive it. Main thread only.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/FontLibrary.h"
#include "engine/FontSet.h"
#include "engine/Painter.h"
#include "engine/SpriteLibrary.h"
#include "engine/SurfaceWorker.h"

namespace engine {

class SdlPainter final : public Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, FontLibrary& fonts, SpriteLibrary& sprites,
             SurfaceWorker::Mode rendering = SurfaceWorker::Mode::Background);

  void FillRect(const Rect& rect, Color color, float cornerRadius) override;
  void DrawSprite(std::string_view sprite, const Rect& rect, Color tint, float rotation) override;
  void DrawPicture(const std::shared_ptr<const Picture>& picture, const Rect& rect, Color tint,
                   float rotation) override;
  float DrawText(std::string_view text, Vector2 topLeft, float pixelSize, bool bold,
                 std::string_view font, Color color) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;

  // Starts a frame: makes textures of the text runs and pictures rendered
  // since the last frame, a bounded amount of pixels per frame.
  void BeginFrame();
  // Ends a frame: ages the caches.
  void EndFrame();
  // Cached text runs, and those not yet made into textures (for benchmarks
  // and tests).
  size_t cachedTexts() const { return texts_.size(); }
  size_t pendingTexts() const { return textWorker_.outstanding(); }
  // Whether nothing drawn waits for a worker: every text run and picture asked
  // for so far is drawn as it finally looks.
  bool settled() const { return pendingTexts() == 0 && sprites_.pendingRasterizations() == 0; }

 private:
  using TexturePtr = SurfaceWorker::TexturePtr;
  struct CachedText {
    SurfaceWorker::MadeTexture made;
    int pixelSize = 0;
    float advance = 0;
    uint64_t lastUsed = 0;
    uint64_t anySizeKey = 0;  // the key of the same text at no particular size
  };

  CachedText& TextTexture(std::string_view text, int pixelSize, bool bold, std::string_view font);
  // The same text ready at another size, or none.
  const CachedText* ReadyOtherSize(const CachedText& entry) const;
  // Makes textures of rendered runs, up to `budgetBytes` of pixels.
  void TakeRenderedTexts(size_t budgetBytes);
  SDL_Texture* Corner(int radius, int quadrant);
  void ApplyClip();
  void CopyTexture(SDL_Texture* texture, const Rect& rect, Color tint, float rotation);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  SpriteLibrary& sprites_;
  std::unordered_map<uint64_t, CachedText> texts_;
  // The key of a ready entry per text at no particular size.
  std::unordered_map<uint64_t, uint64_t> readyAnySize_;
  std::unordered_map<int, TexturePtr> corners_;
  struct CachedPicture {
    std::weak_ptr<const Picture> picture;  // tells a reused address from the same picture
    TexturePtr texture;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<const Picture*, CachedPicture> pictures_;
  std::vector<SDL_Rect> clips_;
  uint64_t frame_ = 0;
  static constexpr int kUploadsPerFrame = 1;
  int uploadsThisFrame_ = 0;
  // Touched only by the text worker's jobs; declared before the worker, which
  // is destroyed (and stopped) first.
  FontSet workerFonts_;
  SurfaceWorker textWorker_;
};

}  // namespace engine
