#include "engine/SpriteLibrary.h"

#include <SDL_image.h>

#include <functional>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr uint64_t kKeepFrames = 300;

bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
    return false;
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

SpriteLibrary::Source& SpriteLibrary::Lookup(std::string_view sprite) const {
  auto it = sources_.find(sprite);
  if (it != sources_.end()) return it->second;
  std::string name(sprite);
  Source& source = sources_[name];
  Load(name, source);
  return source;
}

void SpriteLibrary::Load(const std::string& name, Source& source) const {
  if (!IsSafeName(name)) {
    Log::Error("picture name refused: " + name);
    return;
  }
  for (const char* extension : {".svg", ".png", ".jpg"}) {
    std::filesystem::path file = folder_ / (name + extension);
    if (!std::filesystem::exists(file)) continue;
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface == nullptr) {
      Log::Error("picture " + file.string() + " did not load: " + IMG_GetError());
      return;
    }
    source.found = true;
    source.vector = std::string_view(extension) == ".svg";
    source.file = file;
    source.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    if (!source.vector) {
      source.bitmap.reset(SDL_CreateTextureFromSurface(renderer_, surface));
      if (source.bitmap) SDL_SetTextureBlendMode(source.bitmap.get(), SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
    return;
  }
  Log::Error("no picture named " + name + " in " + folder_.string());
}

std::optional<Vector2> SpriteLibrary::SpriteSize(std::string_view sprite) const {
  const Source& source = Lookup(sprite);
  return source.found ? std::optional<Vector2>(source.size) : std::nullopt;
}

std::shared_ptr<const Picture> SpriteLibrary::PictureOf(std::string_view sprite) const {
  const Source& source = Lookup(sprite);
  return source.found ? Picture::Load(source.file.string()) : nullptr;
}

SDL_Texture* SpriteLibrary::Rasterize(const Source& source, int width, int height) const {
  SDL_RWops* rw = SDL_RWFromFile(source.file.c_str(), "rb");
  if (rw == nullptr) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* SpriteLibrary::Texture(std::string_view sprite, int width, int height) {
  Source& source = Lookup(sprite);
  if (!source.found || width <= 0 || height <= 0) return nullptr;
  if (!source.vector) return source.bitmap.get();
  const uint64_t key = std::hash<std::string_view>{}(sprite) ^
                       (static_cast<uint64_t>(width) << 20) ^ (static_cast<uint64_t>(height) << 40);
  Sized& sized = sized_[key];
  if (!sized.texture) sized.texture.reset(Rasterize(source, width, height));
  sized.lastUsed = frame_;
  return sized.texture.get();
}

void SpriteLibrary::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  std::erase_if(sized_,
                [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace engine
