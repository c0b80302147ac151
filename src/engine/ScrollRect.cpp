/*
 * Moves a content rect inside a view by shifting its offsets. ExtentAlong measures sizes and
 * position afresh on each call, so a size changed elsewhere counts at once. The drag and wheel
 * handlers and the setters move the content directly, while Update asks Settle for one frame of
 * inertia, spring or clamping per axis. After a change, Moved refreshes the scroll bar and then
 * tells the listeners. Update measures velocity_ against lastPosition_ while a drag lasts, and
 * that speed drives the content after release.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/RectSizing.h"
#include "engine/WidgetGeometry.h"

namespace engine {
namespace {

constexpr Axis kAxes[] = {Axis::Horizontal, Axis::Vertical};
// Inertia stops below this speed, reference pixels per second.
constexpr float kStopSpeed = 1;
// A spring this close to its end finishes there, reference pixels.
constexpr float kSettleDistance = 0.5f;
// How fast the drag velocity follows the pointer's, per second.
constexpr float kVelocityFollow = 10;
// Moves shorter than this are rounding, not movement: the offsets cannot hold
// every position exactly, and chasing the last bit would report a move every
// frame. Reference pixels.
constexpr float kNegligible = 1e-3f;

float& Part(Vector2& v, Axis axis) {
  return axis == Axis::Horizontal ? v.x : v.y;
}

// A critically damped spring from `current` towards `target` that reaches it in
// about `smoothTime` seconds; `velocity` carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) without exceeding 1, so a long frame still shrinks the distance: x = 1
  // gives 1 / 2.715 = 0.368.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Covers both directions: coming from 10 towards 0 it holds once output is 0 or less, from -10
  // once output is above 0.
  if ((target - current > 0) == (output > target)) {
    // Overshot the end: stop there.
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace

float ScrollRect::Extent::Overshoot(float at) const {
  if (at < lowest) return at - lowest;
  if (at > highest) return at - highest;
  return 0;
}

// Content exactly as large as the view takes fitValue, so the divisor is never 0. The result is
// not clamped: with 3000 of content in a view of 1000, position -500 reads 0.25, and 100, pulled
// past the end, reads -0.05.
float ScrollRect::Extent::Normalized() const {
  return Overflows() ? -position / (content - view) : fitValue;
}

ScrollRect::Extent ScrollRect::ExtentAlong(Axis axis) const {
  Extent extent;
  extent.fitValue = axis == Axis::Vertical ? 1 : 0;
  GameObject* moved = content.get();
  if (moved == nullptr) return extent;
  GameObject* view = viewport.get();
  extent.view = Along(WidgetGeometry::SizeOf(view ? *view : gameObject()), axis);
  const RectTransform& rect = moved->rect;
  extent.content = RectSizing::SizeAlong(rect, axis, extent.view);
  // The anchor is a fraction of the view, the offset a distance from it: content 3000 high,
  // anchored at 1 in a view of 1000 with offsetMin -3000, sits at -2000, its lowest.
  extent.position = Along(rect.anchorMin, axis) * extent.view + Along(rect.offsetMin, axis);
  if (extent.Overflows()) {
    extent.lowest = extent.view - extent.content;
    extent.highest = 0;
  } else {
    // Content that fits stays at the top (vertical) or the left (horizontal).
    extent.lowest = extent.highest = axis == Axis::Vertical ? extent.view - extent.content : 0;
  }
  return extent;
}

bool ScrollRect::Enabled(Axis axis) const {
  return axis == Axis::Horizontal ? horizontal : vertical;
}

// Shifts both offsets alike, which keeps the size. Reports nothing: callers run Moved afterwards,
// once even if both axes moved.
void ScrollRect::MoveBy(Axis axis, float distance) {
  GameObject* moved = content.get();
  if (moved == nullptr || distance == 0) return;
  Part(moved->rect.offsetMin, axis) += distance;
  Part(moved->rect.offsetMax, axis) += distance;
}

Vector2 ScrollRect::NormalizedPosition() const {
  return {ExtentAlong(Axis::Horizontal).Normalized(), ExtentAlong(Axis::Vertical).Normalized()};
}

float ScrollRect::verticalNormalizedPosition() const {
  return ExtentAlong(Axis::Vertical).Normalized();
}

float ScrollRect::horizontalNormalizedPosition() const {
  return ExtentAlong(Axis::Horizontal).Normalized();
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  SetNormalized(Axis::Vertical, position);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
  SetNormalized(Axis::Horizontal, position);
}

void ScrollRect::SetNormalized(Axis axis, float position) {
  const Extent extent = ExtentAlong(axis);
  const float target = extent.Overflows()
                           ? -std::clamp(position, 0.0f, 1.0f) * (extent.content - extent.view)
                           : extent.lowest;
  // Inertia would otherwise carry the content off the position just set.
  Part(velocity_, axis) = 0;
  // The bar may have been set to a value the content cannot follow, such as 0 for content that
  // fits. It is put back here, and listeners hear nothing.
  if (target == extent.position) {
    UpdateScrollbar();
    return;
  }
  MoveBy(axis, target - extent.position);
  Moved();
}

void ScrollRect::Moved() {
  UpdateScrollbar();
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  if (content.get() == nullptr) return;
  dragging_ = true;
  velocity_ = {};
  dragStartPointer_ = event.position;
  for (Axis axis : kAxes)
    Part(dragStartContent_, axis) = ExtentAlong(axis).position;
  // Seeds the speed measurement, so the first Update of the drag counts only movement since the
  // drag began.
  lastPosition_ = dragStartContent_;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  if (!dragging_) return;
  const float scale = WidgetGeometry::ScaleOf(gameObject());
  // Screen y grows downward, content offsets upward.
  const Vector2 pointer = event.position - dragStartPointer_;
  const Vector2 moved{pointer.x / scale, -pointer.y / scale};
  bool changed = false;
  for (Axis axis : kAxes) {
    const Extent extent = ExtentAlong(axis);
    if (!Enabled(axis) || !extent.Overflows()) continue;
    // Measured from the start of the drag, not from the last event, so clipped or damped movement
    // does not add up: content held at a clamped end leaves it only once the pointer has come back
    // that far.
    const float wanted = Along(dragStartContent_, axis) + Along(moved, axis);
    float position = wanted;
    const float over = movementType == MovementType::Unrestricted ? 0 : extent.Overshoot(wanted);
    if (over != 0) {
      position = wanted - over;
      if (movementType == MovementType::Elastic)
        position += WidgetGeometry::RubberBand(over, extent.view);
    }
    if (position == extent.position) continue;
    MoveBy(axis, position - extent.position);
    changed = true;
  }
  if (changed) Moved();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEvent& event) {
  const Axis axis = vertical ? Axis::Vertical : Axis::Horizontal;
  if (!Enabled(axis) || content.get() == nullptr) return;
  const Extent extent = ExtentAlong(axis);
  if (!extent.Overflows()) return;
  // A step up shows what lies above (or to the left): the content moves down
  // (or right).
  const float step = event.scrollDelta * scrollSensitivity;
  float position = axis == Axis::Vertical ? extent.position - step : extent.position + step;
  // Elastic content may step past an end at full length here; Update then springs it back.
  if (movementType == MovementType::Clamped) position -= extent.Overshoot(position);
  // Cleared before the early return, so a wheel step ends inertia even where the content cannot
  // move.
  Part(velocity_, axis) = 0;
  if (position == extent.position) return;
  MoveBy(axis, position - extent.position);
  Moved();
}

void ScrollRect::Start() {
  LinkScrollbar();
  for (Axis axis : kAxes)
    Part(lastPosition_, axis) = ExtentAlong(axis).position;
  UpdateScrollbar();
}

// Relinks first, to pick up a bar replaced since the last frame. Both axes settle before Moved
// runs, so an Update sends one report at most.
void ScrollRect::Update() {
  LinkScrollbar();
  if (content.get() == nullptr) return;
  const float dt = static_cast<float>(Engine::Current().time().unscaledDeltaTime());
  bool changed = false;
  for (Axis axis : kAxes) {
    if (!Enabled(axis)) continue;
    const Extent extent = ExtentAlong(axis);
    const float position = Settle(axis, extent, dt);
    if (std::fabs(position - extent.position) > kNegligible) {
      MoveBy(axis, position - extent.position);
      changed = true;
    }
    Part(lastPosition_, axis) = position;
  }
  if (changed) {
    Moved();
  } else {
    // The content's size may have changed without it moving.
    UpdateScrollbar();
  }
}

// Returns the new position and changes the axis speed, but leaves moving the content to Update.
// The order of cases matters: content that fits snaps into place even when dt is 0, the dt test
// guards the division after it, and a held drag returns before spring or inertia can pull against
// the pointer.
float ScrollRect::Settle(Axis axis, const Extent& extent, float dt) {
  float& speed = Part(velocity_, axis);
  float position = extent.position;
  if (!extent.Overflows()) {
    speed = 0;
    return extent.lowest;
  }
  if (dt <= 0) return position;
  if (dragging_) {
    // Follows the pointer's recent speed, for the inertia after release.
    const float frameSpeed = (position - Along(lastPosition_, axis)) / dt;
    // Closes 20% of the gap to the frame's speed at a dt of 0.02 s and all of it from 0.1 s on, so
    // one uneven frame sways the release speed less.
    speed += (frameSpeed - speed) * std::min(1.0f, dt * kVelocityFollow);
    if (!inertia) speed = 0;
    return position;
  }
  const float over =
      movementType == MovementType::Unrestricted ? 0 : extent.Overshoot(extent.position);
  if (over != 0 && movementType == MovementType::Elastic) {
    const float end = position - over;
    position = SmoothDamp(position, end, speed, elasticity, dt);
    if (std::fabs(position - end) < kSettleDistance) {
      position = end;
      speed = 0;
    }
    return position;
  }
  if (over != 0) {
    speed = 0;
    return position - over;
  }
  if (!inertia) {
    speed = 0;
    return position;
  }
  // The power makes the loss independent of the frame rate: two frames of 0.5 s keep 0.135 of the
  // speed, as one of 1 s does.
  speed *= std::pow(decelerationRate, dt);
  if (std::fabs(speed) < kStopSpeed) {
    speed = 0;
    return position;
  }
  position += speed * dt;
  if (movementType == MovementType::Clamped && extent.Overshoot(position) != 0) {
    position -= extent.Overshoot(position);
    speed = 0;
  }
  return position;
}

void ScrollRect::UpdateScrollbar() {
  Scrollbar* bar = verticalScrollbar.get();
  if (bar == nullptr || content.get() == nullptr) return;
  const Extent extent = ExtentAlong(Axis::Vertical);
  bar->SetSize(extent.Overflows() ? extent.view / extent.content : 1);
  // Set without notifying, or the listener added in LinkScrollbar would set the content's position
  // again in answer to its own movement.
  bar->SetValueWithoutNotify(extent.Normalized());
}

void ScrollRect::LinkScrollbar() {
  Scrollbar* bar = verticalScrollbar.get();
  if (bar == linkedScrollbar_.get()) return;
  // Must run before AddListener overwrites scrollbarListener_, the id needed to take the listener
  // off the old bar.
  Unlink();
  if (bar == nullptr) return;
  // The bar may outlive this scroll area: its listener holds a weak handle.
  std::weak_ptr<Component> self = weak_from_this();
  scrollbarListener_ = bar->onValueChanged.AddListener([self](float value) {
    const auto alive = self.lock();
    if (!alive || !alive->IsAlive()) return;
    static_cast<ScrollRect&>(*alive).SetVerticalNormalizedPosition(value);
  });
  linkedScrollbar_.Set(bar);
  UpdateScrollbar();
}

void ScrollRect::Unlink() {
  if (Scrollbar* bar = linkedScrollbar_.get())
    bar->onValueChanged.RemoveListener(scrollbarListener_);
  linkedScrollbar_.Set(nullptr);
}

void ScrollRect::OnDestroy() {
  Unlink();
}

}  // namespace engine
