/*
 * Changes an image element in place. SetSprite shares ownership of the picture and ignores a null
 * image, leaving the colour alone unless asked to whiten it.
 */
#include "content/ImageExtension.h"

namespace content {

void ImageExtension::Reset(engine::Image& image) {
  image.picture.reset();
  image.sprite.clear();
  image.color = {0, 0, 0, 0};
}

void ImageExtension::SetSprite(engine::Image* image, std::shared_ptr<const engine::Picture> sprite,
                               bool resetColor) {
  if (image == nullptr) return;
  image->picture = std::move(sprite);
  if (resetColor) MakeWhite(*image);
}

void ImageExtension::MakeWhite(engine::Image& image) {
  image.color = {255, 255, 255, 255};
}

}  // namespace content
