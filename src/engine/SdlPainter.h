#pragma once
// SdlPainter: the Painter on an SDL renderer. Rounded rectangles are drawn from
// an anti-aliased corner texture per radius (nine pieces), text runs from a
// cache of textures rendered white by SDL_ttf and tinted when drawn, pictures
// from the sprite library. A steady screen draws from the caches without
// allocating; textures unused for a few seconds are dropped.
//
// Owned by the SDL frame host; borrows its renderer and libraries. Main thread
// only.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/FontLibrary.h"
#include "engine/Painter.h"
#include "engine/SpriteLibrary.h"

namespace engine {

class SdlPainter final : public Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, FontLibrary& fonts, SpriteLibrary& sprites);

  void FillRect(const Rect& rect, Color color, float cornerRadius) override;
  void DrawSprite(std::string_view sprite, const Rect& rect, Color tint, float rotation) override;
  void DrawPicture(const std::shared_ptr<const Picture>& picture, const Rect& rect, Color tint,
                   float rotation) override;
  float DrawText(std::string_view text, Vector2 topLeft, float pixelSize, bool bold,
                 std::string_view font, Color color) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;

  // Ends a frame: ages the caches.
  void EndFrame();
  // Cached text textures (for benchmarks and tests).
  size_t cachedTexts() const { return texts_.size(); }

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  struct CachedText {
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    int width = 0;
    int height = 0;
    float advance = 0;
    uint64_t lastUsed = 0;
  };

  CachedText& TextTexture(std::string_view text, int pixelSize, bool bold, std::string_view font);
  SDL_Texture* Corner(int radius, int quadrant);
  void ApplyClip();
  void CopyTexture(SDL_Texture* texture, const Rect& rect, Color tint, float rotation);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  SpriteLibrary& sprites_;
  std::unordered_map<uint64_t, CachedText> texts_;
  std::unordered_map<int, std::unique_ptr<SDL_Texture, TextureDeleter>> corners_;
  struct CachedPicture {
    std::weak_ptr<const Picture> picture;  // tells a reused address from the same picture
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<const Picture*, CachedPicture> pictures_;
  std::vector<SDL_Rect> clips_;
  uint64_t frame_ = 0;
  static constexpr int kUploadsPerFrame = 1;
  int uploadsThisFrame_ = 0;
  std::string scratch_;
};

}  // namespace engine
