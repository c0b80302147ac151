#pragma once
// LayoutElement: explicit layout sizes for its object, in reference pixels,
// overriding what widgets on the same object say (priority 1 against their 0).
// A negative value leaves that one to the other components. With ignoreLayout
// set, layout groups neither place the object nor count it.
// A component settable from templates. Main thread only.

#include "engine/Component.h"
#include "engine/ILayoutElement.h"
#include "engine/LayoutSolver.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
  int layoutPriority = 1;

  // Layout changes with this component's arrival, return and departure.
  void Awake() override { LayoutSolver::MarkDirty(); }
  void OnEnable() override { LayoutSolver::MarkDirty(); }
  void OnDisable() override { LayoutSolver::MarkDirty(); }

  LayoutSizes LayoutSizesAlong(Axis axis, Vector2 currentSize) const override;
  int LayoutPriority() const override { return layoutPriority; }

  // Whether layout groups skip `object`.
  static bool Ignores(const GameObject& object);
};

}  // namespace engine
