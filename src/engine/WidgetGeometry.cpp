#include "engine/WidgetGeometry.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/RectSizing.h"

namespace engine {

float WidgetGeometry::ScaleOf(const GameObject& object) {
  if (!Engine::Exists()) return 1;
  const float scale = Engine::Current().ui().ScaleOf(object);
  return scale > 0 ? scale : 1;
}

std::optional<Rect> WidgetGeometry::ScreenRectOf(const GameObject& object) {
  if (!Engine::Exists()) return std::nullopt;
  return Engine::Current().ui().ScreenRect(object);
}

Vector2 WidgetGeometry::SizeOf(const GameObject& object) {
  if (const auto rect = ScreenRectOf(object)) {
    const float scale = ScaleOf(object);
    return {rect->width / scale, rect->height / scale};
  }
  // Not laid out yet (or inactive last time): from its rectangle inside its
  // parent's size, as layout will place it.
  const GameObject* parent = object.parent();
  return RectSizing::SizeIn(object.rect, parent ? SizeOf(*parent) : Vector2{0, 0});
}

float WidgetGeometry::RubberBand(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  const float pulled = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1);
  return std::copysign(pulled * viewSize, overStretch);
}

}  // namespace engine
