/*
 * Wraps the picture's pixels in an SDL surface and has SDL_image write it as PNG into a custom
 * stream, whose write callback appends to the vector that Encode returns.
 */
#include "storage/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace storage {
namespace {

// Frees only the surface: its pixels still belong to the picture.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// A write-only SDL stream that appends to a byte vector.
size_t AppendTo(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  return count;
}
// Frees the stream structure alone; the vector belongs to Encode.
int CloseStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}
// Negative results tell SDL that the size is unknown and, below, that seeking failed.
Sint64 NoSize(SDL_RWops*) {
  return -1;
}
Sint64 NoSeek(SDL_RWops*, Sint64, int) {
  return -1;
}
size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

std::runtime_error Failure(const char* what) {
  return std::runtime_error(std::string("PNG encoding: ") + what);
}

}  // namespace

std::vector<uint8_t> PngEncoder::Encode(const engine::Picture& picture) {
  // SDL reads the pixels in place and does not change them.
  const std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(picture.rgba().data()), picture.width(), picture.height(), 32,
      picture.width() * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw Failure(SDL_GetError());
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) throw Failure(SDL_GetError());
  std::vector<uint8_t> png;
  stream->size = &NoSize;
  stream->seek = &NoSeek;
  stream->read = &NoRead;
  stream->write = &AppendTo;
  stream->close = &CloseStream;
  stream->hidden.unknown.data1 = &png;
  // The final 1 hands the stream over to SDL_image, which closes it through CloseStream, so it
  // must not be freed again here.
  if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) throw Failure(IMG_GetError());
  return png;
}

}  // namespace storage
