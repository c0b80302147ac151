#pragma once
// HorizontalLayoutGroup: a LayoutGroup that lines its children up left to
// right (right to left when reversed). Main thread only.

#include "engine/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

}  // namespace engine
