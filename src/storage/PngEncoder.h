#pragma once
// PngEncoder: a picture's pixels as PNG bytes (through SDL_image), the form in
// which the content cache stores pictures. Decoding is engine::Picture::Decode.
// Pure function; any thread (nothing of SDL's video side is used).
// Failure: std::runtime_error when SDL_image cannot encode.

#include <cstdint>
#include <vector>

#include "engine/Picture.h"

namespace storage {

class PngEncoder {
 public:
  static std::vector<uint8_t> Encode(const engine::Picture& picture);
};

}  // namespace storage
