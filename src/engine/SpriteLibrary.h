#pragma once
// SpriteLibrary: the pictures shipped under a folder ("assets/sprites"), by
// name without extension ("icons/back", "yks/logo"), as SVG (drawn sharp at
// the size asked for) or PNG/JPEG (scaled). It knows each picture's natural
// size for layout (SpriteCatalog) and hands out textures for one renderer.
// A name must stay inside the folder: one with "..", a leading "/" or a
// backslash is refused like a missing picture (said once in the log).
//
// Drawing an SVG at a new size takes milliseconds, so it happens on a worker
// thread: the first frame that asks for a size gets that picture at another
// size it has already drawn (scaled), or none, and a later frame, once
// BeginFrame has made the texture, gets the sharp one. Each picture and size
// is drawn once while it stays in use; a drawing that fails is not retried.
// With an Inline worker the drawing happens at once, in the frame that asks.
//
// Owned by the SDL frame host with the renderer it draws for. Main thread only.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/SpriteCatalog.h"
#include "engine/SurfaceWorker.h"

namespace engine {

class SpriteLibrary final : public SpriteCatalog {
 public:
  SpriteLibrary(SDL_Renderer* renderer, std::filesystem::path folder,
                SurfaceWorker::Mode drawing = SurfaceWorker::Mode::Background);
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  std::optional<Vector2> SpriteSize(std::string_view sprite) const override;
  std::shared_ptr<const Picture> PictureOf(std::string_view sprite) const override;
  // The picture as a texture for drawing `width` × `height` pixels, or none
  // (none also while an SVG is first drawn at a size, when no other size of
  // it is ready).
  SDL_Texture* Texture(std::string_view sprite, int width, int height);
  // Starts a frame: makes textures of the SVG drawings finished since the
  // last frame, a bounded amount of pixels per frame.
  void BeginFrame();
  // Drops textures not used for a while (SVG pictures keep one per size).
  void EndFrame();

  // SVG drawings asked of the worker so far, and those not made into
  // textures yet (for tests and benchmarks).
  uint64_t rasterizations() const { return rasterizations_; }
  size_t pendingRasterizations() const { return worker_.outstanding(); }

 private:
  struct Source {
    bool found = false;
    bool vector = false;
    std::filesystem::path file;
    Vector2 size;
    SurfaceWorker::TexturePtr bitmap;   // PNG/JPEG: one texture
    std::optional<uint64_t> lastReady;  // SVG: the key of the size made ready last
  };
  struct Sized {
    SurfaceWorker::MadeTexture made;
    uint64_t lastUsed = 0;
    Source* source = nullptr;  // sources_ is never erased from, so this stays valid
  };

  Source& Lookup(std::string_view sprite) const;
  void Load(const std::string& name, Source& source) const;
  SDL_Texture* ReadyOtherSize(const Source& source);
  // Makes textures of finished drawings, up to `budgetBytes` of pixels.
  void MakeTextures(size_t budgetBytes);

  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  // Looked up by string_view without making a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  mutable std::unordered_map<std::string, Source, NameHash, std::equal_to<>> sources_;
  std::unordered_map<uint64_t, Sized> sized_;
  uint64_t frame_ = 0;
  uint64_t rasterizations_ = 0;
  // Last: destroyed first, so no drawing outlives what it reports to. Its jobs
  // hold copies of what they need.
  SurfaceWorker worker_;
};

}  // namespace engine
