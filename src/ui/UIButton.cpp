/*
 * Tells a hold from a plain tap with one delayed check: pointer down schedules it, and pointer up
 * or disabling the button cancels it before it can raise onHold.
 */
#include "ui/UIButton.h"

#include <memory>

#include "engine/ClassRegistry.h"

namespace ui {

void UIButton::Awake() {
  // The listener keeps only a weak reference, so a click that comes after this component is gone
  // does nothing.
  std::weak_ptr<engine::Component> self = weak_from_this();
  element().onClick.AddListener([self] {
    auto locked = self.lock();
    if (locked && locked->IsAlive()) static_cast<UIButton&>(*locked).OnButtonClick();
  });
}

void UIButton::OnDisable() {
  isPointerDown = false;
  CancelInvoke();
}

void UIButton::OnPointerDown(const engine::PointerEvent& /*event*/) {
  isPointerDown = true;
  Invoke([this] { CheckHold(); }, minimumHoldSeconds);
}

void UIButton::OnPointerUp(const engine::PointerEvent& /*event*/) {
  isPointerDown = false;
  CancelInvoke();
}

void UIButton::CheckHold() {
  if (isPointerDown) onHold.Invoke();
}

void UIButton::RegisterClass() {
  engine::ClassRegistry::Register<UIButton>("UIButton")
      .Field("minimumHoldSeconds", &UIButton::minimumHoldSeconds)
      .Field("onHold", &UIButton::onHold)
      .Method("OnButtonClick", &UIButton::OnButtonClick);
}

}  // namespace ui
