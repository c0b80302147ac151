/*
 * Turns encoded bytes or a picture file into tightly packed RGBA pixels through SDL_image. Decode
 * and Load both hand their surface to Take, which owns it from then on, converts it, checks its
 * size and copies its rows. A failure that SDL reports comes out as a null pointer.
 */
#include "engine/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

// Larger pictures are refused rather than decoded into gigabytes.
constexpr int kMaxSide = 8192;

}  // namespace

Picture::Picture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
  // The product is widened to size_t before multiplying, and the sign checks come first because a
  // negative side would convert to a huge value. A 2 by 3 picture needs exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba_.size() != static_cast<size_t>(width) * height * 4)
    throw std::invalid_argument("picture size does not match its pixels");
}

std::shared_ptr<const Picture> Picture::Decode(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return nullptr;
  // Only the formats pictures come in from servers; SVG and the rest are for
  // the app's own assets.
  SDL_Surface* decoded = nullptr;
  // The format checks put the read position back, so the loader still starts at the first byte.
  if (IMG_isPNG(rw) != 0) {
    decoded = IMG_LoadPNG_RW(rw);
  } else if (IMG_isJPG(rw) != 0) {
    decoded = IMG_LoadJPG_RW(rw);
  }
  SDL_RWclose(rw);
  return Take(decoded);
}

std::shared_ptr<const Picture> Picture::Load(const std::string& file) {
  return Take(IMG_Load(file.c_str()));
}

std::shared_ptr<const Picture> Picture::Take(SDL_Surface* decoded) {
  if (decoded == nullptr) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (rgba == nullptr) return nullptr;
  std::shared_ptr<const Picture> picture;
  if (rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxSide && rgba->h <= kMaxSide) {
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
      // Rows are copied one by one because the surface may pad them: at width 3 a row holds 12
      // bytes, and with a pitch of 16 the last 4 are left out.
      std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                  static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                  static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    picture = std::make_shared<const Picture>(rgba->w, rgba->h, std::move(pixels));
  }
  SDL_FreeSurface(rgba);
  return picture;
}

}  // namespace engine
