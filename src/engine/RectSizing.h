#pragma once
// RectSizing: the size arithmetic of a RectTransform in reference pixels, as
// layout groups and size fitters need it before anything is on screen. The
// size inside a parent is the anchored span plus the offsets' difference.
// Pure functions.

#include "engine/ILayoutElement.h"
#include "engine/RectTransform.h"

namespace engine {

class RectSizing {
 public:
  static Vector2 SizeIn(const RectTransform& rect, Vector2 parentSize);
  static float SizeAlong(const RectTransform& rect, Axis axis, float parentSize);
  // Gives the rectangle `size` along `axis`, keeping its anchors and its pivot
  // where they are.
  static void SetSizeAlong(RectTransform& rect, Axis axis, float size, float parentSize);
  // Anchors the rectangle to its parent's top-left corner along `axis` and
  // puts it at `position` (from the left or top edge, downward) with `size`.
  static void PlaceFromTopLeft(RectTransform& rect, Axis axis, float position, float size);
};

}  // namespace engine
