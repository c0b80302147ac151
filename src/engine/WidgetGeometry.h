#pragma once
// WidgetGeometry: what the dragging widgets (scroll bar, scroll area,
// carousel) need to turn pointer movement into reference pixels: an object's
// canvas scale, its size in reference pixels as last laid out, and the
// resistance of an elastic pull past an end. Reads the current engine's UI
// system; stateless. Main thread only.

#include <optional>

#include "engine/GameObject.h"
#include "engine/Rect.h"

namespace engine {

class WidgetGeometry {
 public:
  // Screen pixels per reference pixel of the object's canvas; 1 when the
  // object is not on a canvas (or no engine runs).
  static float ScaleOf(const GameObject& object);
  // The object's screen bounds as last laid out, or none.
  static std::optional<Rect> ScreenRectOf(const GameObject& object);
  // The object's size in reference pixels: its screen bounds over the scale,
  // or, when the last layout did not reach it, its rectangle's size inside its
  // parent's (a top-level object's offsets alone).
  static Vector2 SizeOf(const GameObject& object);
  // How far content pulled `overStretch` past an end really moves: less and
  // less the further it is pulled, never more than `viewSize`.
  static float RubberBand(float overStretch, float viewSize);
};

}  // namespace engine
