#pragma once
// TestRects: placing objects by hand in tests of the UI toolkit and the
// screens built on it. Test support; no production code includes it.

#include "engine/GameObject.h"

namespace engine {

// Places `object` at (x, y, w, h) in reference pixels from its parent's
// top-left corner, y downward.
inline void Place(GameObject& object, float x, float y, float w, float h) {
  object.rect.anchorMin = object.rect.anchorMax = {0, 1};
  object.rect.pivot = {0, 1};
  object.rect.offsetMin = {x, -(y + h)};
  object.rect.offsetMax = {x + w, -y};
}

// Makes `object` fill its parent.
inline void Stretch(GameObject& object) {
  object.rect.anchorMin = {0, 0};
  object.rect.anchorMax = {1, 1};
  object.rect.offsetMin = object.rect.offsetMax = {0, 0};
}

}  // namespace engine
