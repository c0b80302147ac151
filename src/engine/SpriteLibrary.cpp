/*
 * Resolves a picture name to a file once, then serves a single texture for a bitmap or one texture
 * per requested size for an SVG. Texture posts a drawing job the first time it sees a size,
 * MakeTextures turns finished surfaces into textures on a later BeginFrame, and EndFrame advances
 * the clock that ages them. Sources are kept for good, while sized entries come and go, so
 * `lastReady` holds a key to look up, not a pointer.
 */
#include "engine/SpriteLibrary.h"

#include <SDL_image.h>

#include <cstdint>
#include <functional>

#include "engine/Log.h"
#include "engine/SvgSize.h"

namespace engine {
namespace {

// Counted in EndFrame calls, not in time.
constexpr uint64_t kKeepFrames = 300;

// Compares whole path components, so "a/../b" is refused while "a..b" passes.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
    return false;
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

// The SVG file drawn at `width` × `height`; runs on the worker.
SurfaceWorker::SurfacePtr DrawSvg(const std::string& file, int width, int height) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  SDL_Surface* surface = rw == nullptr ? nullptr : IMG_LoadSizedSVG_RW(rw, width, height);
  if (rw != nullptr) SDL_RWclose(rw);
  if (surface == nullptr) {
    Log::Error("picture " + file + " was not drawn at " + std::to_string(width) + "x" +
               std::to_string(height) + ": " + IMG_GetError());
  }
  return SurfaceWorker::SurfacePtr(surface);
}

}  // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer, std::filesystem::path folder,
                             SurfaceWorker::Mode drawing)
    : renderer_(renderer), folder_(std::move(folder)), worker_(drawing) {}

// The entry is stored before loading and stays even when Load finds nothing, so a missing name
// costs one disk search and one log line.
SpriteLibrary::Source& SpriteLibrary::Lookup(std::string_view sprite) const {
  auto it = sources_.find(sprite);
  if (it != sources_.end()) return it->second;
  std::string name(sprite);
  Source& source = sources_[name];
  Load(name, source);
  return source;
}

// The first extension that exists decides: with both .svg and .png present the .svg is used, and a
// file that fails to load ends the search. On failure `found` stays false.
void SpriteLibrary::Load(const std::string& name, Source& source) const {
  if (!IsSafeName(name)) {
    Log::Error("picture name refused: " + name);
    return;
  }
  for (const char* extension : {".svg", ".png", ".jpg"}) {
    std::filesystem::path file = folder_ / (name + extension);
    if (!std::filesystem::exists(file)) continue;
    const bool vector = std::string_view(extension) == ".svg";
    // An SVG that states its size in pixels is not drawn to be measured.
    if (vector) {
      if (const auto size = SvgSize::Read(file)) {
        source = Source{true, true, file, *size, nullptr, std::nullopt};
        return;
      }
    }
    // Also reached by an SVG whose size could not be read; its surface then serves only for
    // measuring.
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface == nullptr) {
      Log::Error("picture " + file.string() + " did not load: " + IMG_GetError());
      return;
    }
    source.found = true;
    source.vector = vector;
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

// The remembered size may have been dropped by EndFrame since, so the key is looked up again.
SDL_Texture* SpriteLibrary::ReadyOtherSize(const Source& source) {
  if (!source.lastReady) return nullptr;
  auto it = sized_.find(*source.lastReady);
  return it != sized_.end() && it->second.made.ready() ? it->second.made.texture.get() : nullptr;
}

SDL_Texture* SpriteLibrary::Texture(std::string_view sprite, int width, int height) {
  Source& source = Lookup(sprite);
  if (!source.found || width <= 0 || height <= 0) return nullptr;
  if (!source.vector) return source.bitmap.get();
  // Width starts at bit 20 and height at bit 40, so for sizes below 2^20 the two don't overlap and
  // 40x80 differs from 80x40.
  const uint64_t key = std::hash<std::string_view>{}(sprite) ^
                       (static_cast<uint64_t>(width) << 20) ^ (static_cast<uint64_t>(height) << 40);
  auto [it, added] = sized_.try_emplace(key);
  Sized& sized = it->second;
  sized.lastUsed = frame_;
  if (added) {
    sized.source = &source;
    ++rasterizations_;
    worker_.Post(
        key, [file = source.file.string(), width, height] { return DrawSvg(file, width, height); });
    // Fills this very entry before the switch below reads its state, with no pixel limit.
    if (worker_.mode() == SurfaceWorker::Mode::Inline) MakeTextures(SIZE_MAX);
  }
  switch (sized.made.state) {
    case SurfaceWorker::MadeTexture::State::Ready:
      return sized.made.texture.get();
    case SurfaceWorker::MadeTexture::State::Drawing:
      return ReadyOtherSize(source);
    case SurfaceWorker::MadeTexture::State::Failed:
      return nullptr;
  }
  return nullptr;
}

void SpriteLibrary::BeginFrame() {
  MakeTextures(SurfaceWorker::kUploadBytesPerFrame);
}

void SpriteLibrary::MakeTextures(size_t budgetBytes) {
  worker_.TakeFinished(budgetBytes, [this](uint64_t key, SurfaceWorker::SurfacePtr drawn) {
    auto it = sized_.find(key);
    // Dropped while it was drawn: nothing to fill.
    if (it != sized_.end() && it->second.made.Fill(renderer_, std::move(drawn)))
      it->second.source->lastReady = key;
  });
}

void SpriteLibrary::EndFrame() {
  ++frame_;
  // Sweeps every 60th frame: an entry last used in frame 10 survives the sweep at 300 (age 290)
  // and goes at 360 (age 350).
  if (frame_ % 60 != 0) return;
  std::erase_if(sized_,
                [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace engine
