#pragma once
// LayoutGroup: places its object's active children in a column or a row,
// writing their RectTransforms (anchored to the top-left corner, offsets in
// reference pixels) so that RectLayout then puts them on screen. The base of
// VerticalLayoutGroup and HorizontalLayoutGroup; as an ILayoutElement it tells
// its own parent the sizes its children need.
//
// Run by LayoutSolver, which calls, per axis (all widths, then all heights):
//   CalculateLayoutInput  bottom-up, after the children's own groups
//   SetChildrenAlongAxis  top-down, after the object's own size is settled
//
// Along the arrangement axis, children share the inner size (size minus
// padding, less spacing): each gets at least its min size, then up to its
// preferred size evenly, then the surplus goes by flexible size. With no
// flexible child the column sits at childAlignment. Across it, each child gets
// the inner size clamped between its min and (flexible > 0 ? whole size :
// preferred) and sits at childAlignment. A size the group does not control is
// the child's own; force-expand counts a child as flexible at least 1.
// Children with LayoutElement.ignoreLayout are left alone.
//
// Components settable from templates. Main thread only.

#include <vector>

#include "engine/Component.h"
#include "engine/EnumNames.h"
#include "engine/ILayoutElement.h"
#include "engine/LayoutSolver.h"
#include "engine/TextAnchor.h"

namespace engine {

class LayoutGroup : public Component, public ILayoutElement {
 public:
  float paddingLeft = 0;
  float paddingRight = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  // Places the last child first.
  bool reverseArrangement = false;

  // Layout changes with this component's arrival, return and departure.
  void Awake() override { LayoutSolver::MarkDirty(); }
  void OnEnable() override { LayoutSolver::MarkDirty(); }
  void OnDisable() override { LayoutSolver::MarkDirty(); }

  // `size` is the group's own size in reference pixels.
  void CalculateLayoutInput(Axis axis, Vector2 size);
  void SetChildrenAlongAxis(Axis axis, Vector2 size);

  // What CalculateLayoutInput found last for `axis`.
  LayoutSizes LayoutSizesAlong(Axis axis, Vector2 currentSize) const override;

 protected:
  explicit LayoutGroup(Axis arrangement) : arrangement_(arrangement) {}

 private:
  struct ChildSizes {
    float size = 0;  // the child's own size now
    float min = 0;
    float preferred = 0;
    float flexible = 0;
  };

  void CollectChildren();
  ChildSizes SizesOf(GameObject& child, Axis axis, Vector2 size) const;
  float Padding(Axis axis) const;
  float LeadingPadding(Axis axis) const;
  float AlignmentAlong(Axis axis) const;
  float StartOffset(Axis axis, float size, float requiredInner) const;
  void SetAcross(Axis axis, Vector2 size);
  void SetAlong(Axis axis, Vector2 size);

  Axis arrangement_;
  LayoutSizes totals_[2];
  std::vector<GameObject*> children_;  // scratch of one call, reused to spare allocations
};

}  // namespace engine
