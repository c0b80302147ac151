#pragma once
// Picture: a decoded picture that did not ship with the app (a download, a
// cached copy): RGBA pixels, 8 bits per channel, rows top to bottom. Immutable
// once made and shared by the images that show it; the renderer keeps a
// texture per picture while it is drawn. Decoding is a pure function that any
// thread may run (a worker decodes, the main thread shows).
// Failure: Decode gives none for bytes that are not a PNG or JPEG picture.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Vector2.h"

struct SDL_Surface;

namespace engine {

class Picture {
 public:
  Picture(int width, int height, std::vector<uint8_t> rgba);

  // PNG or JPEG bytes as a picture, or none.
  static std::shared_ptr<const Picture> Decode(std::span<const uint8_t> bytes);
  // A picture file of any format SDL_image reads (the app's own SVG assets
  // too), at its natural size, or none.
  static std::shared_ptr<const Picture> Load(const std::string& file);

  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }

 private:
  // The surface's pixels as a picture (none when it is too large); frees it.
  static std::shared_ptr<const Picture> Take(SDL_Surface* surface);

  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
};

}  // namespace engine
