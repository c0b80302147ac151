/*
 * Turns encoded pictures into tightly packed RGBA sprites and sprites back into PNG bytes, using
 * SDL surfaces in between. Decoding reads from a memory stream, converts whatever format was
 * loaded and copies it row by row. Encoding wraps the sprite's own pixels in a surface and saves
 * it to a hand-made stream whose callbacks append to a vector.
 */
#include "storage/SpriteCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace storage {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A write-only SDL stream that appends to a byte vector.
size_t AppendTo(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  // EncodePng puts the address of its result vector in data1 before any write happens. The return
  // value counts items, not bytes, and equals count to report a full write.
  auto* out = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  return count;
}
// Frees only the stream itself; the vector behind it belongs to EncodePng.
int CloseStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}
Sint64 NoSize(SDL_RWops*) {
  return -1;
}
Sint64 NoSeek(SDL_RWops*, Sint64, int) {
  return -1;
}
size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

}  // namespace

std::shared_ptr<const Sprite> SpriteCodec::Decode(std::span<const uint8_t> bytes) {
  // SDL takes the length as an int, so a larger input is refused before the cast could cut it.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return nullptr;
  // The 1 makes SDL_image close the stream. The stream reads `bytes` in place, without a copy.
  const Surface loaded(IMG_Load_RW(stream, 1));
  if (!loaded) return nullptr;
  // RGBA32 means the byte order R, G, B, A on every platform, which is the order Sprite promises.
  const Surface pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!pixels || SDL_LockSurface(pixels.get()) != 0) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->width = pixels->w;
  sprite->height = pixels->h;
  const size_t row = static_cast<size_t>(pixels->w) * 4;
  sprite->rgba.resize(row * static_cast<size_t>(pixels->h));
  for (int y = 0; y < pixels->h; ++y) {
    // A surface row may be padded, so pitch can exceed width * 4; copying by row drops the
    // padding.
    std::memcpy(
        sprite->rgba.data() + row * static_cast<size_t>(y),
        static_cast<const uint8_t*>(pixels->pixels) + static_cast<size_t>(pixels->pitch) * y, row);
  }
  SDL_UnlockSurface(pixels.get());
  return sprite;
}

std::vector<uint8_t> SpriteCodec::EncodePng(const Sprite& sprite) {
  // SDL will read width * height * 4 bytes from the vector, so the sizes must agree exactly: 3 x 2
  // pixels need 24 bytes.
  if (sprite.width <= 0 || sprite.height <= 0 ||
      sprite.rgba.size() != static_cast<size_t>(sprite.width) * sprite.height * 4) {
    throw std::runtime_error("picture of " + std::to_string(sprite.width) + " x " +
                             std::to_string(sprite.height) + " with " +
                             std::to_string(sprite.rgba.size()) + " bytes of pixels");
  }
  // SDL reads the pixels in place and does not change them.
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(sprite.rgba.data()), sprite.width, sprite.height, 32, sprite.width * 4,
      SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(std::string("PNG encoding: ") + SDL_GetError());
  std::vector<uint8_t> png;
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) throw std::runtime_error(std::string("PNG encoding: ") + SDL_GetError());
  stream->size = &NoSize;
  stream->seek = &NoSeek;
  stream->read = &NoRead;
  stream->write = &AppendTo;
  stream->close = &CloseStream;
  stream->hidden.unknown.data1 = &png;
  // The 1 closes the stream through CloseStream, so it must not be freed again here.
  if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
    throw std::runtime_error(std::string("PNG encoding: ") + IMG_GetError());
  }
  return png;
}

}  // namespace storage
