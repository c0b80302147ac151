#pragma once
// ScrollRect: a scroll area. `content` (a child of `viewport`, usually sized
// by a layout group and a content size fitter) moves inside the viewport when
// dragged, with the mouse wheel, or from code. After a drag it keeps moving and
// slows down (inertia) and springs back when pulled past an end (elastic), or
// stops at the ends (clamped). The normalised position is 0..1 per axis: for
// the vertical axis 1 = top of the content shown, 0 = bottom; it is read from
// the content's offsets and the current sizes, so it holds right after it is
// set. Content that fits the viewport stays at its top (or left) and does not
// move. A linked vertical scroll bar follows the content and moves it.
// Movement after release (inertia, springs) runs on unscaled time. Main
// thread only.

#include "engine/ComponentRef.h"
#include "engine/EnumNames.h"
#include "engine/Event.h"
#include "engine/EventHandlers.h"
#include "engine/ILayoutElement.h"
#include "engine/ObjectRef.h"
#include "engine/Scrollbar.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
 public:
  ObjectRef content;
  ObjectRef viewport;  // none: this object
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  float scrollSensitivity = 60;     // reference pixels per wheel step
  ComponentRef<Scrollbar> verticalScrollbar;
  Event<Vector2> onValueChanged;

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);
  // Reference pixels per second.
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The content along one axis, in reference pixels in the viewport's frame
  // (origin at its lower-left corner, y up). `position` is the content's lower
  // (vertical) or left (horizontal) edge; it may lie between `lowest` and
  // `highest`. Content that fits has one place: at the top, or at the left.
  struct Extent {
    float view = 0;
    float content = 0;
    float position = 0;
    float lowest = 0;
    float highest = 0;
    float fitValue = 0;  // the normalised position of content that fits
    bool Overflows() const { return content > view; }
    // How far `at` lies beyond the range (negative: below it), or 0.
    float Overshoot(float at) const;
    float Normalized() const;
  };

  Extent ExtentAlong(Axis axis) const;
  bool Enabled(Axis axis) const;
  Vector2 NormalizedPosition() const;
  void SetNormalized(Axis axis, float position);
  void MoveBy(Axis axis, float distance);
  // The content moved: the bar follows and listeners hear of it.
  void Moved();
  // Where one frame of inertia, spring or clamping puts the content.
  float Settle(Axis axis, const Extent& extent, float dt);
  void UpdateScrollbar();
  // Listens to the bar's changes (once per bar; again when it is replaced).
  void LinkScrollbar();
  void Unlink();

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 dragStartPointer_;  // screen pixels
  Vector2 dragStartContent_;  // Extent::position per axis
  Vector2 lastPosition_;      // at the end of the last Update
  ComponentRef<Scrollbar> linkedScrollbar_;
  Event<float>::ListenerId scrollbarListener_ = 0;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::MovementType> {
  static constexpr std::pair<std::string_view, engine::MovementType> values[] = {
      {"Unrestricted", engine::MovementType::Unrestricted},
      {"Elastic", engine::MovementType::Elastic},
      {"Clamped", engine::MovementType::Clamped}};
};
