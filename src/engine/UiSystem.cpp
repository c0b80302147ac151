/*
 * Turns the scene's canvases into screen rectangles, then draws and hit-tests from them. Layout
 * gathers the canvas roots in sorting order, pairs each with a cached state, and runs the solver
 * before the rectangle update. Draw walks the trees forward and HitTest walks them backward, so
 * what is drawn last is hit first. The queries read what the last Layout left behind. roots_ and
 * canvases_ are indexed together, so they must keep the same length and order.
 */
#include "engine/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/RectMask2D.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// With no clip yet, the rectangle stands alone. Rectangles that lie apart give a size of zero and
// not a negative one: x ranges 0 to 100 and 200 to 300 give left 200, right 100 and width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& rect) {
  if (!clip) return rect;
  const float left = std::max(clip->x, rect.x), top = std::max(clip->y, rect.y);
  const float right = std::min(clip->Right(), rect.Right());
  const float bottom = std::min(clip->Bottom(), rect.Bottom());
  return Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: y ranges 0
// to 500 and 500 to 600 count as apart.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {}

// roots_ is rebuilt on every pass, and clear() keeps its capacity; canvases_ is replaced only when
// the roots or their order have changed, so a steady scene allocates nothing here.
void UiSystem::CollectCanvases() {
  roots_.clear();
  // A canvas is the root of a UI tree wherever it sits; canvases inside a
  // canvas draw as part of it.
  for (const auto& top : scene_.roots())
    FindCanvases(*top);
  // Insertion sort: stable, and unlike std::stable_sort it allocates nothing
  // (a scene has a handful of canvases).
  for (size_t i = 1; i < roots_.size(); ++i) {
    // Strict less-than leaves canvases of equal order as they were found: orders 0, 10, 0 become
    // 0, 0, 10 with the first zero still in front.
    for (size_t j = i; j > 0 && roots_[j]->GetComponent<Canvas>()->sortingOrder <
                                    roots_[j - 1]->GetComponent<Canvas>()->sortingOrder;
         --j)
      std::swap(roots_[j], roots_[j - 1]);
  }
  // Keep each canvas's caches; states of canvases that went are dropped.
  bool same = roots_.size() == canvases_.size();
  for (size_t i = 0; same && i < roots_.size(); ++i)
    same = canvases_[i]->root == roots_[i];
  if (same) return;
  std::vector<std::unique_ptr<CanvasState>> kept;
  for (GameObject* root : roots_) {
    // A state that was moved into kept leaves a null pointer behind in canvases_, so the search
    // tests state before reading its root.
    auto it = std::find_if(canvases_.begin(), canvases_.end(),
                           [root](const auto& state) { return state && state->root == root; });
    if (it != canvases_.end()) {
      kept.push_back(std::move(*it));
    } else {
      kept.push_back(std::make_unique<CanvasState>());
      kept.back()->root = root;
    }
  }
  canvases_ = std::move(kept);
}

// The walk stops at the first Canvas on a branch, so a nested one gets no state of its own. A
// hidden canvas is not collected, so its cached state is dropped and built anew when it shows
// again.
void UiSystem::FindCanvases(GameObject& object) {
  if (!object.ActiveInHierarchy()) return;
  if (object.GetComponent<Canvas>() != nullptr) {
    roots_.push_back(&object);
    return;
  }
  for (const auto& child : object.children())
    FindCanvases(*child);
}

void UiSystem::Layout() {
  CollectCanvases();
  for (size_t i = 0; i < roots_.size(); ++i) {
    GameObject& root = *roots_[i];
    CanvasState& state = *canvases_[i];
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    // Without a scaler one canvas unit is one pixel.
    state.fit = scaler != nullptr ? scaler->Fit(screenSize_) : CanvasFit{1, screenSize_};
    state.order = root.GetComponent<Canvas>()->sortingOrder;
    // The solver works in canvas units and Update converts to pixels: at a factor of 0.5, a bar
    // 1080 units wide becomes 540 pixels.
    state.solver.Solve(root, state.fit.canvasSize);
    state.layout.Update(root, state.fit.ScreenRect(), state.fit.scaleFactor);
  }
}

void UiSystem::Draw(Painter& painter) {
  // Laying out again here means that changes made since the last layout show in this drawing.
  Layout();
  for (size_t i = 0; i < roots_.size(); ++i)
    DrawTree(painter, *canvases_[i], *roots_[i], std::nullopt);
}

// Parents are drawn before their children and siblings in order, so later objects cover earlier
// ones. clip is passed by value, so a mask narrows it for its own subtree and leaves its siblings
// alone.
void UiSystem::DrawTree(Painter& painter, const CanvasState& canvas, GameObject& object,
                        std::optional<Rect> clip) {
  if (!object.ActiveInHierarchy()) return;
  const auto world = canvas.layout.WorldRect(object);
  if (!world) return;
  if (!object.components().empty()) {
    // Culling skips this object's own graphics only. The children are still visited, since they
    // may lie outside their parent's rectangle.
    const bool visible = !clip || Overlaps(*clip, *world);
    std::optional<DrawArea> area;
    for (const auto& component : object.components()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (graphic == nullptr || !visible) continue;
      if (!area) area = AreaOf(object);
      graphic->Draw(painter, *area);
    }
  }
  // The clip is pushed after the object's own graphics, so a mask cuts its children and not
  // itself. Nothing returns between push and pop, which keeps the painter's clip stack balanced.
  const bool masks = object.GetComponent<RectMask2D>() != nullptr;
  if (masks) {
    clip = Intersect(clip, *world);
    painter.PushClip(*clip);
  }
  for (const auto& child : object.children())
    DrawTree(painter, canvas, *child, clip);
  if (masks) painter.PopClip();
}

// Works on the roots from the last Layout; before the first one the list is empty and the result
// is null.
GameObject* UiSystem::HitTest(Vector2 point) {
  for (size_t i = roots_.size(); i-- > 0;) {
    if (GameObject* hit = HitTree(*canvases_[i], *roots_[i], point)) return hit;
  }
  return nullptr;
}

GameObject* UiSystem::HitTree(const CanvasState& canvas, GameObject& object, Vector2 point) {
  if (!object.ActiveInHierarchy() || !object.IsAlive()) return nullptr;
  // A point outside a mask rules out the whole subtree. Without a mask, children that stick out of
  // their parent can still be hit.
  if (object.GetComponent<RectMask2D>() != nullptr && !canvas.layout.Contains(object, point))
    return nullptr;
  const auto& children = object.children();
  for (size_t i = children.size(); i-- > 0;) {
    if (GameObject* hit = HitTree(canvas, *children[i], point)) return hit;
  }
  // Children were tried first, so the object itself answers only where none of them took the
  // point. Color plays no part: a fully transparent graphic blocks too.
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic != nullptr && graphic->raycastTarget && canvas.layout.Contains(object, point))
      return &object;
  }
  return nullptr;
}

// Climbs from the object until it meets a collected root. A canvas nested in another has no state,
// so the climb passes it and ends at the outermost one.
const UiSystem::CanvasState* UiSystem::StateOf(const GameObject& object) const {
  for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
    for (const auto& state : canvases_) {
      if (state->root == up) return state.get();
    }
  }
  return nullptr;
}

std::optional<Rect> UiSystem::ScreenRect(const GameObject& object) const {
  const CanvasState* state = StateOf(object);
  return state ? state->layout.WorldRect(object) : std::nullopt;
}

std::optional<DrawArea> UiSystem::AreaOf(const GameObject& object) const {
  const CanvasState* state = StateOf(object);
  if (state == nullptr) return std::nullopt;
  const auto local = state->layout.LocalRect(object);
  const auto toScreen = state->layout.ToScreen(object);
  if (!local || !toScreen) return std::nullopt;
  const Affine2& m = *toScreen;
  // The rectangle is rebuilt around the transformed center, which a turn about that center leaves
  // in place, so position and rotation can be handed over separately.
  const Vector2 center = m.Apply({local->x + local->width / 2, local->y + local->height / 2});
  // The length of each transformed axis is its scale whatever the rotation: a = 0 and b = 2 give
  // 2.
  const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  const float w = local->width * sx, h = local->height * sy;
  DrawArea area;
  area.rect = {center.x - w / 2, center.y - h / 2, w, h};
  // The direction of the x axis, in degrees: a = 0 and b = 1 give 90.
  area.rotation = std::atan2(m.b, m.a) * 180.0f / 3.14159265358979f;
  area.scale = state->fit.scaleFactor * sy;
  return area;
}

float UiSystem::ScaleOf(const GameObject& object) const {
  const CanvasState* state = StateOf(object);
  return state ? state->fit.scaleFactor : 1.0f;
}

bool UiSystem::IsPointVisibleOn(const GameObject& object, Vector2 point) const {
  const CanvasState* state = StateOf(object);
  if (state == nullptr || !state->layout.Contains(object, point)) return false;
  // Starts at the parent because the object's own rectangle was tested above. Objects that cover
  // the point are not considered; HitTest answers that.
  for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
    if (up->GetComponent<RectMask2D>() != nullptr && !state->layout.Contains(*up, point))
      return false;
  }
  return true;
}

}  // namespace engine
