#pragma once
// SpriteLibrary: the pictures shipped under a folder ("assets/sprites"), by
// name without extension ("icons/back", "yks/logo"), as SVG (drawn sharp at
// the size asked for) or PNG/JPEG (scaled). It knows each picture's natural
// size for layout (SpriteCatalog) and hands out textures for one renderer.
// A name must stay inside the folder: one with "..", a leading "/" or a
// backslash is refused like a missing picture (said once in the log).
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

namespace engine {

class SpriteLibrary final : public SpriteCatalog {
 public:
  SpriteLibrary(SDL_Renderer* renderer, std::filesystem::path folder);
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  std::optional<Vector2> SpriteSize(std::string_view sprite) const override;
  std::shared_ptr<const Picture> PictureOf(std::string_view sprite) const override;
  // The picture as a texture for drawing `width` × `height` pixels, or none.
  SDL_Texture* Texture(std::string_view sprite, int width, int height);
  // Drops textures not used for a while (SVG pictures keep one per size).
  void EndFrame();

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  struct Source {
    bool found = false;
    bool vector = false;
    std::filesystem::path file;
    Vector2 size;
    std::unique_ptr<SDL_Texture, TextureDeleter> bitmap;  // PNG/JPEG: one texture
  };
  struct Sized {
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    uint64_t lastUsed = 0;
  };

  Source& Lookup(std::string_view sprite) const;
  void Load(const std::string& name, Source& source) const;
  SDL_Texture* Rasterize(const Source& source, int width, int height) const;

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
};

}  // namespace engine
