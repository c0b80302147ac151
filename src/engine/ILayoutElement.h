#pragma once
// ILayoutElement: what a component tells layout groups and size fitters about
// the size its object wants, along one axis, in reference pixels. Widgets (text,
// images) implement it; LayoutElement gives explicit values; layout groups
// answer for their children.
//
// Each of min, preferred and flexible may be negative, meaning "no opinion".
// Where several components of one object answer, for each value the component
// with the highest priority that has an opinion wins (the largest value among
// equals); with no opinion at all the value is 0. Main thread only.

#include <cstdint>

#include "engine/Vector2.h"

namespace engine {

class GameObject;

enum class Axis { Horizontal = 0, Vertical = 1 };

inline float Along(Vector2 v, Axis axis) {
  return axis == Axis::Horizontal ? v.x : v.y;
}

struct LayoutSizes {
  float min = -1;
  float preferred = -1;
  float flexible = -1;

  friend bool operator==(const LayoutSizes&, const LayoutSizes&) = default;
};

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;

  // Sizes along `axis`. `currentSize` is the object's size now; widths are
  // settled before heights are asked, so wrapped text can answer its height.
  virtual LayoutSizes LayoutSizesAlong(Axis axis, Vector2 currentSize) const = 0;
  virtual int LayoutPriority() const { return 0; }
  // Changes whenever an answer above may have changed (a label's text, a
  // picture), so that the layout solver notices without MarkDirty. Fields a
  // template or code sets directly are covered this way.
  virtual uint64_t LayoutRevision() const { return 0; }

  // The combined answer of every ILayoutElement on `object` (see above), with
  // preferred at least min and flexible at least 0.
  static LayoutSizes Of(const GameObject& object, Axis axis, Vector2 currentSize);
};

}  // namespace engine
