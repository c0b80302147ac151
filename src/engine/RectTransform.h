#pragma once
// RectTransform: where an object's rectangle sits inside its parent's.
// Anchors and pivot are fractions of the parent (0,0 = bottom left, 1,1 = top
// right); offsets are reference pixels from the anchored corners. Plain data:
// layout and drawing read it, nothing here computes.

#include "engine/Vector2.h"

namespace engine {

struct RectTransform {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  // Offset of the rectangle's lower-left and upper-right corners from the
  // anchors' corners.
  Vector2 offsetMin{-50, -50};
  Vector2 offsetMax{50, 50};
  Vector2 scale{1, 1};
  // Rotation about the pivot, degrees counter-clockwise.
  float rotation = 0;

  friend bool operator==(const RectTransform&, const RectTransform&) = default;
};

}  // namespace engine
