#include "engine/Scrollbar.h"

#include <algorithm>

#include "engine/WidgetGeometry.h"

namespace engine {
namespace {

bool IsVertical(ScrollbarDirection direction) {
  return direction == ScrollbarDirection::BottomToTop ||
         direction == ScrollbarDirection::TopToBottom;
}

// Whether value 1 lies at the far end of the axis in RectTransform terms
// (right for x, top for y).
bool RunsForward(ScrollbarDirection direction) {
  return direction == ScrollbarDirection::LeftToRight ||
         direction == ScrollbarDirection::BottomToTop;
}

// Screen movement along the bar in the direction of growing value. Screen y
// grows downward, so a bar running up grows with negative screen y.
float AlongValue(ScrollbarDirection direction, Vector2 screen) {
  switch (direction) {
    case ScrollbarDirection::LeftToRight:
      return screen.x;
    case ScrollbarDirection::RightToLeft:
      return -screen.x;
    case ScrollbarDirection::BottomToTop:
      return -screen.y;
    case ScrollbarDirection::TopToBottom:
      return screen.y;
  }
  return 0;
}

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void Scrollbar::SetValue(float value) {
  const float clamped = Clamp01(value);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateHandle();
  onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
  value_ = Clamp01(value);
  UpdateHandle();
}

void Scrollbar::SetSize(float size) {
  size_ = Clamp01(size);
  UpdateHandle();
}

void Scrollbar::Awake() {
  // Templates write value_ and size_ directly.
  value_ = Clamp01(value_);
  size_ = Clamp01(size_);
  UpdateHandle();
}

void Scrollbar::UpdateHandle() {
  GameObject* handle = handleRect.get();
  if (handle == nullptr) return;
  const float start = (RunsForward(direction) ? value_ : 1 - value_) * (1 - size_);
  RectTransform& rect = handle->rect;
  if (IsVertical(direction)) {
    rect.anchorMin = {0, start};
    rect.anchorMax = {1, start + size_};
  } else {
    rect.anchorMin = {start, 0};
    rect.anchorMax = {start + size_, 1};
  }
  rect.offsetMin = rect.offsetMax = {0, 0};
}

float Scrollbar::TrackLength() const {
  const Vector2 bar = WidgetGeometry::SizeOf(gameObject());
  return (IsVertical(direction) ? bar.y : bar.x) * (1 - size_);
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (!IsInteractable()) return;
  GameObject* handle = handleRect.get();
  if (handle == nullptr) return;
  const auto handleOnScreen = WidgetGeometry::ScreenRectOf(*handle);
  if (!handleOnScreen || handleOnScreen->Contains(event.position)) return;
  // Pressed on the bar beside the handle: one page towards the press.
  const Vector2 centre{handleOnScreen->x + handleOnScreen->width / 2,
                       handleOnScreen->y + handleOnScreen->height / 2};
  const float towards = AlongValue(direction, event.position - centre);
  SetValue(value_ + (towards > 0 ? size_ : -size_));
}

void Scrollbar::OnBeginDrag(const PointerEvent& event) {
  dragging_ = IsInteractable();
  dragStartValue_ = value_;
  dragStartPosition_ = event.position;
}

void Scrollbar::OnDrag(const PointerEvent& event) {
  if (!dragging_ || !IsInteractable()) return;
  const float track = TrackLength();
  if (track <= 0) return;
  const float scale = WidgetGeometry::ScaleOf(gameObject());
  const float moved = AlongValue(direction, event.position - dragStartPosition_) / scale;
  SetValue(dragStartValue_ + moved / track);
}

void Scrollbar::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
}

}  // namespace engine
