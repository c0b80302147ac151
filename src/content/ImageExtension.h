#pragma once
// ImageExtension: putting pictures into image elements. Pure helpers on the
// caller's image; main thread only.

#include <memory>

#include "engine/Image.h"

namespace content {

class ImageExtension {
 public:
  // No picture, fully transparent (colour 0, 0, 0, 0).
  static void Reset(engine::Image& image);
  // When the image exists: shows `sprite`, and with `resetColor` makes it
  // white so that a transparent element shows the picture's own colours.
  static void SetSprite(engine::Image* image, std::shared_ptr<const engine::Picture> sprite,
                        bool resetColor);
  static void MakeWhite(engine::Image& image);
};

}  // namespace content
