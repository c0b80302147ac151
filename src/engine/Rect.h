#pragma once
// Rect: an axis-aligned rectangle in screen pixels. Screen convention of the UI
// toolkit: origin at the top-left corner of the window, x grows to the right,
// y grows downward; (x, y) is the rectangle's top-left corner. Plain data.

#include "engine/Vector2.h"

namespace engine {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;

  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  // Half-open: the left and top edges belong to the rectangle, the right and
  // bottom edges do not, so that two rectangles side by side never share a point.
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
};

}  // namespace engine
