/*
 * Resizes an object along one axis to the min or preferred size its layout elements report,
 * leaving the other axis to a separate call.
 */
#include "engine/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/RectSizing.h"

namespace engine {

void ContentSizeFitter::Fit(Axis axis, Vector2 parentSize) {
  const FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
  // Returning early keeps the authored size untouched on this axis.
  if (mode == FitMode::Unconstrained) return;
  GameObject& object = gameObject();
  const Vector2 size = RectSizing::SizeIn(object.rect, parentSize);
  const LayoutSizes wanted = ILayoutElement::Of(object, axis, size);
  const float target = mode == FitMode::MinSize ? wanted.min : wanted.preferred;
  RectSizing::SetSizeAlong(object.rect, axis, target, Along(parentSize, axis));
}

}  // namespace engine
