/*
 * Walks the active tree and keeps its nodes in a flat vector in walk order, so on a steady screen
 * each position holds the same object as last time. Visit compares, and Compute derives a changed
 * node from its parent's finished one, which is why parents come first. The queries look nodes up
 * by address and answer from the last Update, so later changes to a RectTransform stay unseen
 * until the next one.
 */
#include "engine/RectLayout.h"

#include <algorithm>

namespace engine {

int RectLayout::Update(const GameObject& root, const Rect& rootRect, float pixelsPerUnit) {
  const bool rootChanged = !(rootRect == rootRect_) || pixelsPerUnit != pixelsPerUnit_;
  rootRect_ = rootRect;
  pixelsPerUnit_ = pixelsPerUnit;
  cursor_ = 0;
  structureChanged_ = false;
  recomputed_ = 0;
  Visit(root, -1, rootChanged);
  // A walk that ends early meets no mismatch, so the leftover tail is cut here: with five nodes
  // cached and the last object now inactive, the cursor stops at 4.
  if (cursor_ != nodes_.size()) {
    nodes_.resize(cursor_);
    structureChanged_ = true;
  }
  if (structureChanged_) {
    index_.clear();
    for (size_t i = 0; i < nodes_.size(); ++i)
      index_[nodes_[i].object] = static_cast<int32_t>(i);
  }
  return recomputed_;
}

void RectLayout::Visit(const GameObject& object, int32_t parent, bool parentChanged) {
  const size_t at = cursor_++;
  // The parent is compared too, because moving an object under its preceding sibling can leave the
  // walk order as it was.
  bool known = at < nodes_.size() && nodes_[at].object == &object && nodes_[at].parent == parent;
  if (!known) {
    // The tree differs from here on; what follows is rebuilt in this pass.
    nodes_.resize(at);
    nodes_.push_back(Node{&object, parent, object.rect, {}, {}, {}, {}});
    structureChanged_ = true;
  }
  // Taken after the push, which may move the vector's storage, and not used once the recursion
  // below starts, since that may push again.
  Node& node = nodes_[at];
  const bool changed = !known || parentChanged || !(node.input == object.rect);
  if (changed) {
    node.input = object.rect;
    if (parent < 0) {
      node.local = rootRect_;
      node.toScreen = {};
      node.fromScreen = Affine2{};
      node.world = rootRect_;
    } else {
      Compute(node, nodes_[parent]);
    }
    ++recomputed_;
  }
  for (const auto& child : object.children()) {
    if (child->ActiveInHierarchy()) Visit(*child, static_cast<int32_t>(at), changed);
  }
}

void RectLayout::Compute(Node& node, const Node& parent) const {
  const RectTransform& t = node.input;
  const Rect& p = parent.local;
  const float s = pixelsPerUnit_;
  // Anchors and offsets are y up; the screen is y down.
  const float left = p.x + p.width * t.anchorMin.x + t.offsetMin.x * s;
  const float right = p.x + p.width * t.anchorMax.x + t.offsetMax.x * s;
  const float bottom = p.y + p.height * (1 - t.anchorMin.y) - t.offsetMin.y * s;
  // For a parent at y 0 with height 2000, a top anchor of 1 and an offset of -40 give 0 + 0 + 40 =
  // 40, which is 40 pixels below the parent's top edge.
  const float top = p.y + p.height * (1 - t.anchorMax.y) - t.offsetMax.y * s;
  node.local = {left, top, right - left, bottom - top};

  const Vector2 pivot{left + node.local.width * t.pivot.x, bottom - node.local.height * t.pivot.y};
  // Applied from right to left: the pivot moves to the origin, scale and rotation act there, and
  // the pivot moves back.
  const Affine2 own = Affine2::Translation(pivot) * Affine2::Rotation(t.rotation) *
                      Affine2::Scaling(t.scale) * Affine2::Translation(pivot * -1);
  node.toScreen = parent.toScreen * own;
  node.fromScreen = node.toScreen.Inverse();
  node.world = Bounds(node.local, node.toScreen);
}

Rect RectLayout::Bounds(const Rect& local, const Affine2& toScreen) {
  const Vector2 corners[4] = {
      toScreen.Apply({local.x, local.y}), toScreen.Apply({local.Right(), local.y}),
      toScreen.Apply({local.x, local.Bottom()}), toScreen.Apply({local.Right(), local.Bottom()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  // Rotation can make any corner the outermost one, so all four take part.
  for (const Vector2& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

const RectLayout::Node* RectLayout::FindNode(const GameObject& object) const {
  auto it = index_.find(&object);
  return it == index_.end() ? nullptr : &nodes_[it->second];
}

std::optional<Rect> RectLayout::LocalRect(const GameObject& object) const {
  const Node* node = FindNode(object);
  return node ? std::optional<Rect>(node->local) : std::nullopt;
}

std::optional<Affine2> RectLayout::ToScreen(const GameObject& object) const {
  const Node* node = FindNode(object);
  return node ? std::optional<Affine2>(node->toScreen) : std::nullopt;
}

std::optional<Rect> RectLayout::WorldRect(const GameObject& object) const {
  const Node* node = FindNode(object);
  return node ? std::optional<Rect>(node->world) : std::nullopt;
}

bool RectLayout::Contains(const GameObject& object, Vector2 screenPoint) const {
  const Node* node = FindNode(object);
  if (node == nullptr || !node->fromScreen) return false;
  // The point is taken back into the unrotated frame, so a plain rectangle test is exact where the
  // on-screen bounds would be too generous.
  return node->local.Contains(node->fromScreen->Apply(screenPoint));
}

}  // namespace engine
