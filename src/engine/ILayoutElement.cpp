#include "engine/ILayoutElement.h"

#include <algorithm>
#include <climits>

#include "engine/GameObject.h"

namespace engine {
namespace {

// One of the three values, with the priority of the component that gave it.
struct Vote {
  float value = 0;
  int priority = INT_MIN;

  void Offer(float candidate, int candidatePriority) {
    if (candidate < 0) return;
    if (candidatePriority > priority) {
      value = candidate;
      priority = candidatePriority;
    } else if (candidatePriority == priority) {
      value = std::max(value, candidate);
    }
  }
};

}  // namespace

LayoutSizes ILayoutElement::Of(const GameObject& object, Axis axis, Vector2 currentSize) {
  Vote min, preferred, flexible;
  for (const auto& component : object.components()) {
    const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
    if (element == nullptr) continue;
    const LayoutSizes sizes = element->LayoutSizesAlong(axis, currentSize);
    const int priority = element->LayoutPriority();
    min.Offer(sizes.min, priority);
    preferred.Offer(sizes.preferred, priority);
    flexible.Offer(sizes.flexible, priority);
  }
  return {min.value, std::max(min.value, preferred.value), flexible.value};
}

}  // namespace engine
