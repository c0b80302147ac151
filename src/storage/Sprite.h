#pragma once
// Sprite: a picture that came from the network, as the app keeps and shows
// it: its pixels and their size, shown whole with the pivot at the centre.
// Made by SpriteCodec from PNG or JPEG bytes; immutable once made and shared
// (std::shared_ptr<const Sprite>) between the content cache and whatever shows
// it, so any thread may read it.

#include <cstdint>
#include <vector>

namespace storage {

struct Sprite {
  int width = 0;
  int height = 0;
  // 8-bit RGBA, byte order R, G, B, A; rows top to bottom, no padding:
  // width * height * 4 bytes.
  std::vector<uint8_t> rgba;
};

}  // namespace storage
