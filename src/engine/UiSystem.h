#pragma once
// UiSystem: lays out, hit-tests and draws every canvas of the scene (the
// outermost objects with a Canvas, wherever they sit), and owns the event
// system. Per canvas it keeps a
// LayoutSolver (layout groups, size fitters) and a RectLayout (screen
// rectangles), both cheap when the screen is steady.
//
// The screen size is the window's (or the off-screen surface's) size in
// pixels; the frame host sets it. Layout runs before input is dispatched and
// before drawing, so both see the same rectangles. Owned by the Engine. Main
// thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/CanvasScaler.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/LayoutSolver.h"
#include "engine/Painter.h"
#include "engine/RectLayout.h"

namespace engine {

class Scene;

class UiSystem {
 public:
  explicit UiSystem(Scene& scene);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }
  Vector2 screenSize() const { return screenSize_; }

  EventSystem& events() { return events_; }

  // Lays out every active canvas.
  void Layout();
  // Layout, then draws the canvases in order.
  void Draw(Painter& painter);

  // The topmost active object under the point whose Graphic takes hits.
  GameObject* HitTest(Vector2 screenPoint);
  // Screen bounds of an object as last laid out, or none (inactive, not under
  // a canvas, or never laid out).
  std::optional<Rect> ScreenRect(const GameObject& object) const;
  // Where the object is drawn (rectangle before rotation, rotation, scale).
  std::optional<DrawArea> AreaOf(const GameObject& object) const;
  // Screen pixels per reference pixel of the canvas the object is under.
  float ScaleOf(const GameObject& object) const;
  // Whether the screen point lies on the object and inside every mask above it.
  bool IsPointVisibleOn(const GameObject& object, Vector2 screenPoint) const;

 private:
  struct CanvasState {
    const GameObject* root = nullptr;  // compared only
    int order = 0;
    CanvasFit fit;
    LayoutSolver solver;
    RectLayout layout;
  };

  void CollectCanvases();
  void FindCanvases(GameObject& object);
  const CanvasState* StateOf(const GameObject& object) const;
  void DrawTree(Painter& painter, const CanvasState& canvas, GameObject& object,
                std::optional<Rect> clip);
  GameObject* HitTree(const CanvasState& canvas, GameObject& object, Vector2 point);

  Scene& scene_;
  Vector2 screenSize_{1080, 1920};
  EventSystem events_{*this};
  std::vector<std::unique_ptr<CanvasState>> canvases_;  // in drawing order
  std::vector<GameObject*> roots_;                      // this pass's canvas roots
};

}  // namespace engine
