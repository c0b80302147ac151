/*
 * Converts between a RectTransform's anchors and offsets and its size along an axis. SizeAlong
 * reads the size, SetSizeAlong spreads the difference from it over the offsets, and
 * PlaceFromTopLeft overwrites anchors and offsets outright.
 */
#include "engine/RectSizing.h"

namespace engine {
namespace {

float& Part(Vector2& v, Axis axis) {
  return axis == Axis::Horizontal ? v.x : v.y;
}

}  // namespace

Vector2 RectSizing::SizeIn(const RectTransform& rect, Vector2 parentSize) {
  return {SizeAlong(rect, Axis::Horizontal, parentSize.x),
          SizeAlong(rect, Axis::Vertical, parentSize.y)};
}

float RectSizing::SizeAlong(const RectTransform& rect, Axis axis, float parentSize) {
  return parentSize * (Along(rect.anchorMax, axis) - Along(rect.anchorMin, axis)) +
         Along(rect.offsetMax, axis) - Along(rect.offsetMin, axis);
}

void RectSizing::SetSizeAlong(RectTransform& rect, Axis axis, float size, float parentSize) {
  const float growth = size - SizeAlong(rect, axis, parentSize);
  const float pivot = Along(rect.pivot, axis);
  // The pivot splits the growth: from 100 to 140 with a pivot of 0.25, the low edge moves out by
  // 10 and the high edge by 30.
  Part(rect.offsetMin, axis) -= growth * pivot;
  Part(rect.offsetMax, axis) += growth * (1 - pivot);
}

void RectSizing::PlaceFromTopLeft(RectTransform& rect, Axis axis, float position, float size) {
  if (axis == Axis::Horizontal) {
    rect.anchorMin.x = rect.anchorMax.x = 0;
    rect.offsetMin.x = position;
    rect.offsetMax.x = position + size;
  } else {
    // Offsets are y up from the parent's top edge.
    rect.anchorMin.y = rect.anchorMax.y = 1;
    // Position 30 with size 50 gives offsets of -30 and -80.
    rect.offsetMax.y = -position;
    rect.offsetMin.y = -position - size;
  }
}

}  // namespace engine
