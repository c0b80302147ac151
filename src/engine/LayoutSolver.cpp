/*
 * Re-runs layout for a tree only when a depth-first walk finds it different from the record of the
 * last run. Solve finishes sizes and positions on the horizontal axis before it starts the
 * vertical one, then records the tree as the run left it. The comparing walk and the recording
 * walk visit active objects in the same order, so they can be matched by index in seen_.
 */
#include "engine/LayoutSolver.h"

#include "engine/ContentSizeFitter.h"
#include "engine/LayoutGroup.h"
#include "engine/RectSizing.h"

namespace engine {
namespace {

// What the object's layout elements say about their own answers.
uint64_t Revision(const GameObject& object) {
  uint64_t revision = 0;
  for (const auto& component : object.components()) {
    // The multiplication makes order count: revisions 1 then 2 give another result than 2 then 1.
    if (auto* element = dynamic_cast<const ILayoutElement*>(component.get()))
      revision = revision * 1099511628211ull + element->LayoutRevision();
  }
  return revision;
}

}  // namespace

bool LayoutSolver::Solve(GameObject& root, Vector2 rootSize) {
  if (!Changed(root, rootSize)) return false;
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    Measure(root, axis, rootSize);
    Arrange(root, axis, rootSize, true);
  }
  seen_.clear();  // keeps its capacity
  // Must follow both axes, since Arrange changes the rects; an earlier record would make the next
  // Solve take its own results for a change.
  Record(root, -1);
  solvedGeneration_ = generation_;
  solvedRootSize_ = rootSize;
  return true;
}

bool LayoutSolver::Changed(const GameObject& root, Vector2 rootSize) {
  if (solvedGeneration_ != generation_ || !(solvedRootSize_ == rootSize)) return true;
  cursor_ = 0;
  // Objects gone from the end cause no mismatch in the walk; they show only as entries the cursor
  // did not reach.
  return Differs(root, -1) || cursor_ != seen_.size();
}

bool LayoutSolver::Differs(const GameObject& object, int32_t parent) {
  const size_t at = cursor_++;
  if (at >= seen_.size()) return true;
  const Seen& seen = seen_[at];
  if (seen.object != &object || seen.parent != parent ||
      seen.components != object.components().size() || !(seen.rect == object.rect) ||
      seen.revision != Revision(object)) {
    return true;
  }
  for (const auto& child : object.children()) {
    // The parent index catches moves that keep the depth-first order: A with children B and C
    // visits the same sequence as A over B over C.
    if (child->ActiveInHierarchy() && Differs(*child, static_cast<int32_t>(at))) return true;
  }
  return false;
}

void LayoutSolver::Record(const GameObject& object, int32_t parent) {
  const auto at = static_cast<int32_t>(seen_.size());
  seen_.push_back({&object, parent, object.components().size(), object.rect, Revision(object)});
  for (const auto& child : object.children()) {
    if (child->ActiveInHierarchy()) Record(*child, at);
  }
}

void LayoutSolver::Measure(GameObject& object, Axis axis, Vector2 size) {
  for (const auto& child : object.children()) {
    if (child->ActiveInHierarchy()) Measure(*child, axis, RectSizing::SizeIn(child->rect, size));
  }
  if (auto* group = object.GetComponent<LayoutGroup>()) group->CalculateLayoutInput(axis, size);
}

void LayoutSolver::Arrange(GameObject& object, Axis axis, Vector2 parentSize, bool isRoot) {
  Vector2 size = parentSize;
  if (!isRoot) {
    if (auto* fitter = object.GetComponent<ContentSizeFitter>()) fitter->Fit(axis, parentSize);
    // Read after Fit, so that the group and the children work with the fitted size.
    size = RectSizing::SizeIn(object.rect, parentSize);
  }
  if (auto* group = object.GetComponent<LayoutGroup>()) group->SetChildrenAlongAxis(axis, size);
  for (const auto& child : object.children()) {
    if (child->ActiveInHierarchy()) Arrange(*child, axis, size, false);
  }
}

}  // namespace engine
