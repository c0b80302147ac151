#pragma once
// SpriteCodec: pictures to and from their encoded bytes, through SDL_image:
// PNG or JPEG bytes in, PNG bytes out. Pure functions; any thread (nothing of
// SDL's video side is used).
// Failure: Decode gives none for bytes that are not a picture; EncodePng
// throws std::runtime_error for a sprite whose pixels do not match its size.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "storage/Sprite.h"

namespace storage {

class SpriteCodec {
 public:
  static std::shared_ptr<const Sprite> Decode(std::span<const uint8_t> bytes);
  static std::vector<uint8_t> EncodePng(const Sprite& sprite);
};

}  // namespace storage
