#pragma once
// VerticalLayoutGroup: a LayoutGroup that stacks its children top to bottom
// (bottom to top when reversed). Main thread only.

#include "engine/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

}  // namespace engine
