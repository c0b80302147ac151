#pragma once
// Scrollbar: a bar with a handle whose position is `value` (0..1) and whose
// length is `size` (0..1, the visible fraction). Dragging the handle moves
// the value with the pointer; pressing the bar beside the handle moves it one
// `size` towards the press. onValueChanged reports every change,
// whether from the user, a scroll area or code (SetValue). The handle's
// rectangle (`handleRect`, a child inside the bar) gets its anchors from value
// and size. Main thread only.

#include "engine/EnumNames.h"
#include "engine/Event.h"
#include "engine/ObjectRef.h"
#include "engine/Selectable.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public IDragHandler {
 public:
  ObjectRef handleRect;
  ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamps to 0..1; raises onValueChanged when the value changes.
  void SetValue(float value);
  // Sets without raising onValueChanged (a scroll area following its content).
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void SetSize(float size);

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void Awake() override;

  // Read by templates through the fields "value" and "size".
  float value_ = 0;
  float size_ = 0.2f;

 private:
  // Anchors the handle to the stretch of the bar that value and size give.
  void UpdateHandle();
  // How far the handle can travel, in reference pixels.
  float TrackLength() const;

  bool dragging_ = false;
  float dragStartValue_ = 0;
  Vector2 dragStartPosition_;  // screen pixels
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ScrollbarDirection> {
  static constexpr std::pair<std::string_view, engine::ScrollbarDirection> values[] = {
      {"LeftToRight", engine::ScrollbarDirection::LeftToRight},
      {"RightToLeft", engine::ScrollbarDirection::RightToLeft},
      {"BottomToTop", engine::ScrollbarDirection::BottomToTop},
      {"TopToBottom", engine::ScrollbarDirection::TopToBottom}};
};
