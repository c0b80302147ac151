/*
 * Turns changes of a scroll bar's value into a signal for reaching the bottom. Changes arrive
 * through the bar's event or are noticed by Update, and both paths meet in OnValueChanged, which
 * shares lastValue_ with them.
 */
#include "ui/ScrollbarController.h"

#include <memory>

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/ScrollRect.h"

namespace ui {

void ScrollbarController::Start() {
  lastValue_ = element().value();
  std::weak_ptr<engine::Component> self = weak_from_this();
  // The listener is held by the bar's event, so it keeps only a weak pointer and does nothing once
  // this controller is gone.
  element().onValueChanged.AddListener([self](float value) {
    auto locked = self.lock();
    if (locked && locked->IsAlive())
      static_cast<ScrollbarController&>(*locked).OnValueChanged(value);
  });
}

void ScrollbarController::Update() {
  const float value = element().value();
  if (value != lastValue_) OnValueChanged(value);
}

void ScrollbarController::OnEnable() {
  if (!resetValueOnEnable) return;
  element().SetValue(StartValue());
  if (gameObject().GetComponentInParent<engine::ScrollRect>(engine::Search::IncludeInactive))
    Reset();
}

void ScrollbarController::Reset() {
  auto* area =
      gameObject().GetComponentInParent<engine::ScrollRect>(engine::Search::IncludeInactive);
  if (area != nullptr) area->SetVerticalNormalizedPosition(StartValue());
}

void ScrollbarController::OnValueChanged(float value) {
  // Stored before the listeners run, so Update does not report the same change again.
  lastValue_ = value;
  // With minimumNumber 0, a change to 0.2 stays silent and a change to 0 raises the event.
  if (value <= static_cast<float>(minimumNumber)) onReachedToBottom.Invoke();
}

void ScrollbarController::RegisterClass() {
  engine::ClassRegistry::Register<ScrollbarController>("ScrollbarController")
      .Field("minimumNumber", &ScrollbarController::minimumNumber)
      .Field("resetValueOnEnable", &ScrollbarController::resetValueOnEnable)
      .Field("onReachedToBottom", &ScrollbarController::onReachedToBottom)
      .Method("Reset", &ScrollbarController::Reset);
}

}  // namespace ui
