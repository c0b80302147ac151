/*
 * Measures and places a group's children, one axis at a time. CalculateLayoutInput adds up the
 * children's sizes along the arrangement axis, or takes the largest across it, and stores the
 * result in totals_. SetAlong later divides the real size by those stored totals, so the measuring
 * must come first for the same axis and the same children. Both passes collect the children anew
 * and read each one through SizesOf.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "engine/RectSizing.h"

namespace engine {

LayoutSizes LayoutGroup::LayoutSizesAlong(Axis axis, Vector2 /*currentSize*/) const {
  return totals_[static_cast<int>(axis)];
}

void LayoutGroup::CollectChildren() {
  children_.clear();
  for (const auto& child : gameObject().children()) {
    if (child->ActiveInHierarchy() && !LayoutElement::Ignores(*child))
      children_.push_back(child.get());
  }
  if (reverseArrangement) std::reverse(children_.begin(), children_.end());
}

LayoutGroup::ChildSizes LayoutGroup::SizesOf(GameObject& child, Axis axis, Vector2 size) const {
  const Vector2 childSize = RectSizing::SizeIn(child.rect, size);
  const bool horizontal = axis == Axis::Horizontal;
  const bool control = horizontal ? childControlWidth : childControlHeight;
  const bool expand = horizontal ? childForceExpandWidth : childForceExpandHeight;
  ChildSizes sizes;
  sizes.size = Along(childSize, axis);
  if (control) {
    const LayoutSizes element = ILayoutElement::Of(child, axis, childSize);
    sizes.min = element.min;
    sizes.preferred = element.preferred;
    sizes.flexible = element.flexible;
  } else {
    // With min equal to preferred, an uncontrolled child's cell never gets smaller than the child.
    sizes.min = sizes.preferred = sizes.size;
  }
  if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

float LayoutGroup::Padding(Axis axis) const {
  return axis == Axis::Horizontal ? paddingLeft + paddingRight : paddingTop + paddingBottom;
}

float LayoutGroup::LeadingPadding(Axis axis) const {
  return axis == Axis::Horizontal ? paddingLeft : paddingTop;
}

// 0 at the left or top, 0.5 in the middle, 1 at the right or bottom.
float LayoutGroup::AlignmentAlong(Axis axis) const {
  // Reads the anchor as a cell of a 3 by 3 grid, counted row by row: index 5 is column 2 and row
  // 1, so 1 horizontally and 0.5 vertically.
  const int index = static_cast<int>(childAlignment);
  return 0.5f * static_cast<float>(axis == Axis::Horizontal ? index % 3 : index / 3);
}

float LayoutGroup::StartOffset(Axis axis, float size, float requiredInner) const {
  // Size 400, a child of 100 and right padding of 10 leave 290, all of it put before the child
  // when aligned right. A negative surplus moves the start back the same way.
  const float surplus = size - (requiredInner + Padding(axis));
  return LeadingPadding(axis) + surplus * AlignmentAlong(axis);
}

void LayoutGroup::CalculateLayoutInput(Axis axis, Vector2 size) {
  CollectChildren();
  const bool along = axis == arrangement_;
  float min = 0, preferred = 0, flexible = 0;
  for (GameObject* child : children_) {
    const ChildSizes c = SizesOf(*child, axis, size);
    if (along) {
      min += c.min;
      preferred += c.preferred;
      flexible += c.flexible;
    } else {
      min = std::max(min, c.min);
      preferred = std::max(preferred, c.preferred);
      flexible = std::max(flexible, c.flexible);
    }
  }
  // Without the check for an empty list, the unsigned size() - 1 would wrap round to a huge count.
  if (along && !children_.empty()) {
    const float gaps = spacing * static_cast<float>(children_.size() - 1);
    min += gaps;
    preferred += gaps;
  }
  const float padding = Padding(axis);
  totals_[static_cast<int>(axis)] = {min + padding, preferred + padding, flexible};
}

void LayoutGroup::SetChildrenAlongAxis(Axis axis, Vector2 size) {
  CollectChildren();
  if (axis == arrangement_) {
    SetAlong(axis, size);
  } else {
    SetAcross(axis, size);
  }
}

void LayoutGroup::SetAcross(Axis axis, Vector2 size) {
  const float total = Along(size, axis);
  const float inner = total - Padding(axis);
  const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
  for (GameObject* child : children_) {
    const ChildSizes c = SizesOf(*child, axis, size);
    // The inner max keeps the upper bound from falling below c.min, which std::clamp requires.
    // With inner 360, total 400 and preferred 100, a flexible child gets 360 and any other gets
    // 100.
    const float space =
        std::clamp(inner, c.min, std::max(c.min, c.flexible > 0 ? total : c.preferred));
    const float start = StartOffset(axis, total, space);
    if (control) {
      RectSizing::PlaceFromTopLeft(child->rect, axis, start, space);
    } else {
      const float inCell = (space - c.size) * AlignmentAlong(axis);
      RectSizing::PlaceFromTopLeft(child->rect, axis, start + inCell, c.size);
    }
  }
}

void LayoutGroup::SetAlong(Axis axis, Vector2 size) {
  const float total = Along(size, axis);
  const LayoutSizes& sums = totals_[static_cast<int>(axis)];
  const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
  float position = LeadingPadding(axis);
  float perFlexible = 0;
  const float surplus = total - sums.preferred;
  if (surplus > 0) {
    if (sums.flexible == 0) {
      // The stored total already includes padding and StartOffset adds it again, so it is taken
      // off here.
      position = StartOffset(axis, total, sums.preferred - Padding(axis));
    } else {
      // For a total of 1000, preferred 300 and flexible 4, each unit is worth 175.
      perFlexible = surplus / sums.flexible;
    }
  }
  // Between the min and preferred totals, every child grows by the same share.
  float towardPreferred = 1;
  // Equal totals would divide by zero. Below the min total the share is clamped to 0, so children
  // keep their min sizes and run past the group's end.
  if (sums.min != sums.preferred) {
    towardPreferred = std::clamp((total - sums.min) / (sums.preferred - sums.min), 0.0f, 1.0f);
  }
  for (GameObject* child : children_) {
    const ChildSizes c = SizesOf(*child, axis, size);
    const float cell = c.min + (c.preferred - c.min) * towardPreferred + c.flexible * perFlexible;
    if (control) {
      RectSizing::PlaceFromTopLeft(child->rect, axis, position, cell);
    } else {
      // An uncontrolled child keeps its size and is aligned within its cell, yet the next child
      // starts after the whole cell.
      const float inCell = (cell - c.size) * AlignmentAlong(axis);
      RectSizing::PlaceFromTopLeft(child->rect, axis, position + inCell, c.size);
    }
    position += cell + spacing;
  }
}

}  // namespace engine
