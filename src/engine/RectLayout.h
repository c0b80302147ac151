#pragma once
// RectLayout: the screen rectangle of every active object under a root, from
// each object's RectTransform, kept in a cache so that a steady screen costs a
// walk of comparisons and no arithmetic, writes or allocations.
//
// Coordinates: screen pixels, origin at the window's top-left corner, y down
// (see Rect.h). RectTransform data is y up (anchor 0,0 = bottom left, positive
// offsets go up); the conversion happens here and nowhere else. Offsets are
// reference pixels, multiplied by `pixelsPerUnit` (the canvas scale factor).
//
// The root's own RectTransform is ignored: its rectangle is the one given to
// Update. A child's rectangle is placed inside its parent's unscaled, unrotated
// rectangle; then the child's scale and rotation (about its pivot) and those of
// every ancestor map it to the screen.
//
// Caching: Update walks the active tree in child order and compares each
// object's RectTransform and place in the tree with what it saw last time; only
// an object that changed, and its descendants, are recomputed. The cache holds
// object addresses only to compare them, never to reach the objects, so a
// destroyed object leaves nothing dangling. Inactive objects are not laid out.
//
// Owned by whoever draws or hit-tests a canvas (one per root). Main thread only.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Affine2.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"

namespace engine {

class RectLayout {
 public:
  // Lays out `root` as `rootRect` and every active descendant. Returns how many
  // objects were recomputed (0 for a steady screen).
  int Update(const GameObject& root, const Rect& rootRect, float pixelsPerUnit = 1);

  // The object's rectangle before its own and its ancestors' scale and rotation,
  // in the unrotated frame of its parent. None for an object the last Update did
  // not reach (inactive, or not under the root).
  std::optional<Rect> LocalRect(const GameObject& object) const;
  // The axis-aligned bounds of the object's rectangle on screen, after scale
  // and rotation. Same as LocalRect when no ancestor is scaled or rotated.
  std::optional<Rect> WorldRect(const GameObject& object) const;
  // The map from the object's LocalRect to the screen, or none.
  std::optional<Affine2> ToScreen(const GameObject& object) const;
  // Whether the screen point lies on the object's rotated, scaled rectangle.
  // False for an object not laid out or scaled to nothing.
  bool Contains(const GameObject& object, Vector2 screenPoint) const;

  // Objects in the cache.
  size_t size() const { return nodes_.size(); }

 private:
  struct Node {
    const GameObject* object = nullptr;  // compared only, never dereferenced
    int32_t parent = -1;
    RectTransform input;
    Rect local;
    Affine2 toScreen;
    std::optional<Affine2> fromScreen;
    Rect world;
  };

  void Visit(const GameObject& object, int32_t parent, bool parentChanged);
  void Compute(Node& node, const Node& parent) const;
  static Rect Bounds(const Rect& local, const Affine2& toScreen);
  const Node* FindNode(const GameObject& object) const;

  std::vector<Node> nodes_;  // active tree, depth first in child order
  std::unordered_map<const GameObject*, int32_t> index_;
  size_t cursor_ = 0;
  bool structureChanged_ = false;
  int recomputed_ = 0;
  Rect rootRect_;
  float pixelsPerUnit_ = 1;
};

}  // namespace engine
