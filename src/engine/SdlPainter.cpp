/*
 * Draws the UI's rectangles, sprites, pictures and text with an SDL renderer, keeping the textures
 * it makes for later frames. Shapes and text are made in white and tinted when copied, so one
 * texture serves any colour. Text is rendered by a SurfaceWorker: a draw call posts the job,
 * BeginFrame collects finished surfaces, and until then another size of the same text may stand
 * in. Each use stamps a cache entry with the current frame, and EndFrame drops entries that have
 * gone unused for long. Clips form a stack whose top is the one in force.
 */
#include "engine/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/Log.h"

namespace engine {
namespace {

// Frames an unused text or picture is kept. The sweep runs on each 60th frame, so an entry goes
// 301 to 360 frames after its last use.
constexpr uint64_t kKeepFrames = 300;

// Colour is left out because it is applied at drawing time. The size is shifted by one bit to
// leave the lowest bit for bold. Size 0, which DrawText never requests, gives the key shared by
// all sizes of a text.
uint64_t TextKey(std::string_view text, int pixelSize, bool bold, std::string_view font) {
  uint64_t h = std::hash<std::string_view>{}(text);
  h ^= std::hash<std::string_view>{}(font) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h ^ (static_cast<uint64_t>(pixelSize) << 1) ^ (bold ? 1u : 0u);
}

SDL_FRect ToSdl(const Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

}  // namespace

// workerFonts_ serves the rendering jobs, apart from fonts_, which measures text on the drawing
// thread.
SdlPainter::SdlPainter(SDL_Renderer* renderer, FontLibrary& fonts, SpriteLibrary& sprites,
                       SurfaceWorker::Mode rendering)
    : renderer_(renderer),
      fonts_(fonts),
      sprites_(sprites),
      workerFonts_(fonts.fallbackFile()),
      textWorker_(rendering) {
  clips_.reserve(16);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlPainter::Corner(int radius, int quadrant) {
  // Four keys per radius, one for each quadrant: radius 8, quadrant 3 is 35. If making the texture
  // fails, the slot stays empty and the next call tries again.
  auto& slot = corners_[radius * 4 + quadrant];
  if (slot) return slot.get();
  // A quarter disc of radius `radius`, white, with its coverage as alpha. The
  // quadrant says which corner of a rectangle it rounds (0 top left, 1 top
  // right, 2 bottom left, 3 bottom right); each is drawn already facing its
  // way, since flipped copies are slow in the software renderer.
  const int size = radius;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  const bool right = quadrant == 1 || quadrant == 3, lower = quadrant >= 2;
  // Each pixel is tested at 4 x 4 points, and the share inside the disc becomes its alpha. For
  // radius 2, the outermost pixel has 6 of 16 points inside, so its alpha is 255 * 6 / 16 = 95.
  constexpr int kSamples = 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance from the disc's centre, which is the piece's inner corner.
      const int dx = right ? x : size - 1 - x, dy = lower ? y : size - 1 - y;
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float px = dx + (sx + 0.5f) / kSamples, py = dy + (sy + 0.5f) / kSamples;
          inside += px * px + py * py <= float(radius) * radius;
        }
      }
      const auto alpha = static_cast<uint8_t>(255 * inside / (kSamples * kSamples));
      // `pitch` is the row length in bytes and may include padding, so it is divided by 4 to step
      // through 32-bit pixels.
      pixels[y * (surface->pitch / 4) + x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
    }
  }
  slot.reset(SDL_CreateTextureFromSurface(renderer_, surface));
  SDL_FreeSurface(surface);
  if (slot) SDL_SetTextureBlendMode(slot.get(), SDL_BLENDMODE_BLEND);
  return slot.get();
}

void SdlPainter::FillRect(const Rect& given, Color color, float cornerRadius) {
  // Whole pixels, so that the corner pieces and the bands meet without seams.
  const float left = std::round(given.x), top = std::round(given.y);
  // The edges are rounded, not the width, so neighbours that share an edge still meet. From x 10.4
  // with width 5.2 the edges are 10 and 16, giving width 6. A very thin rectangle can round to
  // nothing and is then skipped.
  const Rect rect{left, top, std::round(given.Right()) - left, std::round(given.Bottom()) - top};
  if (rect.width <= 0 || rect.height <= 0 || color.a == 0) return;
  // The radius is capped at half the shorter side: a 100 x 20 bar asked for radius 50 gets 10,
  // which makes its ends round. Below 2 the corners are drawn square.
  const int radius =
      static_cast<int>(std::lround(std::min({cornerRadius, rect.width / 2, rect.height / 2})));
  // Opaque fills need no blending, which the software renderer does per pixel.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  if (radius < 2) {
    const SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  const float r = static_cast<float>(radius);
  // The cross: a full-height middle column and the two side columns between the corners.
  const SDL_FRect bands[3] = {{rect.x + r, rect.y, rect.width - 2 * r, rect.height},
                              {rect.x, rect.y + r, r, rect.height - 2 * r},
                              {rect.Right() - r, rect.y + r, r, rect.height - 2 * r}};
  SDL_RenderFillRectsF(renderer_, bands, 3);
  const SDL_FPoint at[4] = {{rect.x, rect.y},
                            {rect.Right() - r, rect.y},
                            {rect.x, rect.Bottom() - r},
                            {rect.Right() - r, rect.Bottom() - r}};
  // Corner textures carry their own blend mode, so their edges stay smooth even when the bands are
  // filled without blending. A corner that could not be made is left out and the rest is still
  // drawn.
  for (int quadrant = 0; quadrant < 4; ++quadrant) {
    SDL_Texture* corner = Corner(radius, quadrant);
    if (corner == nullptr) continue;
    SDL_SetTextureColorMod(corner, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(corner, color.a);
    const SDL_FRect target{at[quadrant].x, at[quadrant].y, r, r};
    SDL_RenderCopyF(renderer_, corner, nullptr, &target);
  }
}

// Asks for the texture in the whole-pixel size it will be drawn at. Without a texture nothing is
// drawn by this call.
void SdlPainter::DrawSprite(std::string_view sprite, const Rect& rect, Color tint, float rotation) {
  const int w = static_cast<int>(std::lround(rect.width));
  const int h = static_cast<int>(std::lround(rect.height));
  SDL_Texture* texture = sprites_.Texture(sprite, w, h);
  if (texture != nullptr) CopyTexture(texture, rect, tint, rotation);
}

void SdlPainter::DrawPicture(const std::shared_ptr<const Picture>& picture, const Rect& rect,
                             Color tint, float rotation) {
  if (!picture) return;
  CachedPicture& entry = pictures_[picture.get()];
  // The cache is keyed by address, and a new picture may get the address of a freed one. The weak
  // pointer tells them apart, and a mismatch throws the old texture away.
  if (entry.picture.lock() != picture) entry = CachedPicture{};
  entry.lastUsed = frame_;
  if (!entry.texture) {
    // Making a texture of a large picture takes milliseconds; a frame in
    // which many arrive makes a few and draws the rest from the next frames.
    if (uploadsThisFrame_ >= kUploadsPerFrame) return;
    // Counted before the texture is made, so a failed attempt uses up part of the frame's
    // allowance as well.
    ++uploadsThisFrame_;
    entry.picture = picture;
    entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, picture->width(),
                                          picture->height()));
    if (!entry.texture) return;
    SDL_UpdateTexture(entry.texture.get(), nullptr, picture->rgba().data(), picture->width() * 4);
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  }
  CopyTexture(entry.texture.get(), rect, tint, rotation);
}

// Colour and alpha settings stay on a texture, so both are set before each copy, or the previous
// user's tint would show. Rotation is in degrees clockwise about the centre of the rectangle.
void SdlPainter::CopyTexture(SDL_Texture* texture, const Rect& rect, Color tint, float rotation) {
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  const SDL_FRect target = ToSdl(rect);
  // Unrotated copies take the software renderer's fast path.
  if (rotation == 0) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &target);
  } else {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &target, rotation, nullptr, SDL_FLIP_NONE);
  }
}

// Finds the entry for this run or adds one and posts its rendering. The entry may come back
// without a texture, but its advance is already measured. Looking it up also refreshes lastUsed,
// which keeps it from the sweep.
SdlPainter::CachedText& SdlPainter::TextTexture(std::string_view text, int pixelSize, bool bold,
                                                std::string_view font) {
  const uint64_t key = TextKey(text, pixelSize, bold, font);
  auto [it, added] = texts_.try_emplace(key);
  CachedText& entry = it->second;
  entry.lastUsed = frame_;
  if (!added) return entry;
  entry.pixelSize = pixelSize;
  entry.anySizeKey = TextKey(text, 0, bold, font);
  // Layout measured the run the same way, so the next run starts where it expects.
  entry.advance = fonts_.Width(text, static_cast<float>(pixelSize), bold, font);
  // The job owns a copy of the text, because the caller's string_view may no longer be valid when
  // a worker runs it.
  textWorker_.Post(key, [fonts = &workerFonts_, run = std::string(text),
                         file = fonts_.FileFor(font, bold), pixelSize] {
    TTF_Font* face = fonts->Open(file, pixelSize);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, run.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) Log::Warning(std::string("text did not render: ") + TTF_GetError());
    return SurfaceWorker::SurfacePtr(surface);
  });
  // Inline work is collected at once and without a byte limit, so the text can be drawn by the
  // same call.
  if (textWorker_.mode() == SurfaceWorker::Mode::Inline) TakeRenderedTexts(SIZE_MAX);
  return entry;
}

// Finds the most recently finished size of the same text, font and weight, so text whose size is
// changing need not vanish while the new size renders. The remembered key may point to an entry
// already swept, hence the second lookup.
const SdlPainter::CachedText* SdlPainter::ReadyOtherSize(const CachedText& entry) const {
  auto ready = readyAnySize_.find(entry.anySizeKey);
  if (ready == readyAnySize_.end()) return nullptr;
  auto it = texts_.find(ready->second);
  return it != texts_.end() && it->second.made.ready() ? &it->second : nullptr;
}

void SdlPainter::TakeRenderedTexts(size_t budgetBytes) {
  textWorker_.TakeFinished(budgetBytes, [this](uint64_t key, SurfaceWorker::SurfacePtr rendered) {
    auto it = texts_.find(key);
    // Dropped while it rendered: nothing to fill.
    if (it != texts_.end() && it->second.made.Fill(renderer_, std::move(rendered)))
      readyAnySize_[it->second.anySizeKey] = key;
  });
}

// Returns the advance even when nothing can be drawn yet, so the following run keeps its place
// while this one waits. The advance belongs to the requested size, also when another size stands
// in.
float SdlPainter::DrawText(std::string_view text, Vector2 topLeft, float pixelSize, bool bold,
                           std::string_view font, Color color) {
  if (text.empty()) return 0;
  const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
  const CachedText& entry = TextTexture(text, size, bold, font);
  using State = SurfaceWorker::MadeTexture::State;
  const CachedText* drawn = entry.made.state == State::Ready     ? &entry
                            : entry.made.state == State::Drawing ? ReadyOtherSize(entry)
                                                                 : nullptr;
  if (drawn == nullptr) return entry.advance;
  const float scale = static_cast<float>(size) / static_cast<float>(drawn->pixelSize);
  SDL_Texture* texture = drawn->made.texture.get();
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  const SDL_FRect target{std::round(topLeft.x), std::round(topLeft.y),
                         std::round(static_cast<float>(drawn->made.width) * scale),
                         std::round(static_cast<float>(drawn->made.height) * scale)};
  SDL_RenderCopyF(renderer_, texture, nullptr, &target);
  return entry.advance;
}

void SdlPainter::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else {
    SDL_RenderSetClipRect(renderer_, &clips_.back());
  }
}

// Each clip is stored already cut down to the one around it, so the top of the stack is enough to
// apply and popping restores the outer clip unchanged. Where the two do not overlap, an empty
// rectangle is pushed: PopClip still pairs up, and clips nested deeper come out empty too.
void SdlPainter::PushClip(const Rect& rect) {
  SDL_Rect clip{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                static_cast<int>(std::ceil(rect.width)), static_cast<int>(std::ceil(rect.height))};
  if (!clips_.empty()) {
    SDL_Rect both;
    if (SDL_IntersectRect(&clips_.back(), &clip, &both) == SDL_FALSE) both = {clip.x, clip.y, 0, 0};
    clip = both;
  }
  clips_.push_back(clip);
  ApplyClip();
}

void SdlPainter::PopClip() {
  // Popping an empty stack does nothing, and ApplyClip then lifts clipping altogether.
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlPainter::BeginFrame() {
  TakeRenderedTexts(SurfaceWorker::kUploadBytesPerFrame);
  sprites_.BeginFrame();
}

// Advances the frame count and renews the picture upload allowance on each call, but sweeps the
// caches just once in 60 frames.
void SdlPainter::EndFrame() {
  ++frame_;
  uploadsThisFrame_ = 0;
  sprites_.EndFrame();
  if (frame_ % 60 != 0) return;
  // Texts go first, because the next step drops the any-size keys whose text is no longer in
  // texts_. Pictures also go as soon as a sweep finds that nobody else holds them, however
  // recently they were drawn.
  std::erase_if(texts_,
                [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
  std::erase_if(readyAnySize_,
                [this](const auto& entry) { return !texts_.contains(entry.second); });
  std::erase_if(pictures_, [this](const auto& entry) {
    return entry.second.picture.expired() || frame_ - entry.second.lastUsed > kKeepFrames;
  });
}

}  // namespace engine
