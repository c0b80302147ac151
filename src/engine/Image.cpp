#include "engine/Image.h"

#include <algorithm>
#include <functional>

#include "engine/SpriteCatalog.h"

namespace engine {

std::optional<Vector2> Image::NaturalSize() const {
  if (picture) return picture->size();
  if (sprite.empty()) return std::nullopt;
  return SpriteCatalog::Current().SpriteSize(sprite);
}

Rect Image::SpriteRect(const Rect& rect) const {
  if (!preserveAspect) return rect;
  const auto natural = NaturalSize();
  if (!natural || natural->x <= 0 || natural->y <= 0) return rect;
  const float fit = std::min(rect.width / natural->x, rect.height / natural->y);
  const float w = natural->x * fit, h = natural->y * fit;
  return {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
}

LayoutSizes Image::LayoutSizesAlong(Axis axis, Vector2) const {
  const auto natural = NaturalSize();
  if (!natural) return {0, 0, -1};
  return {0, Along(*natural, axis), -1};
}

uint64_t Image::LayoutRevision() const {
  return std::hash<std::string>{}(sprite) ^ std::hash<const Picture*>{}(picture.get()) ^
         (preserveAspect ? 1u : 0u);
}

void Image::Draw(Painter& painter, const DrawArea& area) {
  const Color drawn = DrawColor();
  if (drawn.a == 0) return;
  if (picture) {
    painter.DrawPicture(picture, SpriteRect(area.rect), drawn, area.rotation);
  } else if (!sprite.empty()) {
    painter.DrawSprite(sprite, SpriteRect(area.rect), drawn, area.rotation);
  } else {
    painter.FillRect(area.rect, drawn, cornerRadius * area.scale);
  }
}

}  // namespace engine
