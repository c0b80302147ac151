/*
 * Picks the component's size fields for the axis asked about, and tells groups which children to
 * leave out.
 */
#include "engine/LayoutElement.h"

namespace engine {

LayoutSizes LayoutElement::LayoutSizesAlong(Axis axis, Vector2 /*currentSize*/) const {
  if (axis == Axis::Horizontal) return {minWidth, preferredWidth, flexibleWidth};
  return {minHeight, preferredHeight, flexibleHeight};
}

// One ignoring element is enough, even if the object has several.
bool LayoutElement::Ignores(const GameObject& object) {
  for (const auto& component : object.components()) {
    const auto* element = dynamic_cast<const LayoutElement*>(component.get());
    if (element != nullptr && element->ignoreLayout) return true;
  }
  return false;
}

}  // namespace engine
