#pragma once
// ContentSizeFitter: sizes its own object to what its layout elements ask for
// (for example a layout group's children, or a label's text), per axis: left
// alone, the min size, or the preferred size. The object keeps its anchors and
// pivot; it grows or shrinks about the pivot. Run by LayoutSolver, top-down,
// before the object's own layout group places its children.
// A component settable from templates. Main thread only.

#include "engine/Component.h"
#include "engine/EnumNames.h"
#include "engine/ILayoutElement.h"
#include "engine/LayoutSolver.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

template <>
struct EnumNames<FitMode> {
  static constexpr std::pair<std::string_view, FitMode> values[] = {
      {"Unconstrained", FitMode::Unconstrained},
      {"MinSize", FitMode::MinSize},
      {"PreferredSize", FitMode::PreferredSize},
  };
};

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Layout changes with this component's arrival, return and departure.
  void Awake() override { LayoutSolver::MarkDirty(); }
  void OnEnable() override { LayoutSolver::MarkDirty(); }
  void OnDisable() override { LayoutSolver::MarkDirty(); }

  // Resizes the object along `axis` inside a parent of `parentSize`.
  void Fit(Axis axis, Vector2 parentSize);
};

}  // namespace engine
