#pragma once
// LayoutSolver: runs the layout groups and content size fitters under a root,
// so that their children's RectTransforms are set before RectLayout reads them.
//
// Order, for the horizontal axis and then for the vertical one (heights may
// depend on widths, as wrapped text does):
//   1. sizes, bottom-up: each group adds up what its active children ask for,
//      after the groups below it did the same
//   2. positions, top-down: each object's ContentSizeFitter sets its size from
//      those sums, then its group places its children inside it; then the
//      children are visited
// The root's own RectTransform is ignored: its size is the one given (the
// canvas size in reference pixels). Inactive objects are skipped.
//
// When it runs: Solve compares the active tree (objects, their order, their
// component counts, RectTransforms and layout elements' revisions) with what it left behind last
// time, and does nothing when all is the same and nobody called MarkDirty since. A steady screen so
// costs one walk of comparisons and no allocations. What the walk cannot see must be announced with
// MarkDirty: a layout element's answer or a layout component's field changing at run time. The
// toolkit's own layout components announce themselves when they wake, enable and disable; widgets
// that implement ILayoutElement call it when their text or picture changes.
//
// Owned with the canvas's RectLayout. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ILayoutElement.h"

namespace engine {

class LayoutSolver {
 public:
  // Runs the layout when something changed; true when it ran.
  bool Solve(GameObject& root, Vector2 rootSize);

  // Every solver runs at its next Solve.
  static void MarkDirty() { ++generation_; }

 private:
  struct Seen {
    const GameObject* object = nullptr;  // compared only, never dereferenced
    int32_t parent = -1;
    size_t components = 0;
    RectTransform rect;
    uint64_t revision = 0;
  };

  bool Changed(const GameObject& root, Vector2 rootSize);
  bool Differs(const GameObject& object, int32_t parent);
  void Record(const GameObject& object, int32_t parent);
  void Measure(GameObject& object, Axis axis, Vector2 size);
  void Arrange(GameObject& object, Axis axis, Vector2 parentSize, bool isRoot);

  static inline uint64_t generation_ = 1;  // main thread only
  uint64_t solvedGeneration_ = 0;
  Vector2 solvedRootSize_;
  std::vector<Seen> seen_;  // the active tree as the last run left it, depth first
  size_t cursor_ = 0;
};

}  // namespace engine
