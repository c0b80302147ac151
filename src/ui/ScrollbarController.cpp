#include "ui/ScrollbarController.h"

#include <algorithm>
#include <memory>

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/ScrollRect.h"

namespace ui {

void ScrollbarController::Start() {
  std::weak_ptr<engine::Component> self = weak_from_this();
  auto* area =
      gameObject().GetComponentInParent<engine::ScrollRect>(engine::Search::IncludeInactive);
  if (area != nullptr && area->verticalScrollbar.get() == &element()) {
    lastAreaValue_ = element().value();
    area->onValueChanged.AddListener([self](engine::Vector2 position) {
      auto locked = self.lock();
      if (locked && locked->IsAlive())
        static_cast<ScrollbarController&>(*locked).OnAreaMoved(position.y);
    });
    return;
  }
  element().onValueChanged.AddListener([self](float value) {
    auto locked = self.lock();
    if (locked && locked->IsAlive())
      static_cast<ScrollbarController&>(*locked).OnValueChanged(value);
  });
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
  if (value <= static_cast<float>(minimumNumber)) onReachedToBottom.Invoke();
}

void ScrollbarController::OnAreaMoved(float position) {
  const float value = std::clamp(position, 0.0f, 1.0f);
  if (value == lastAreaValue_) return;
  lastAreaValue_ = value;
  OnValueChanged(value);
}

void ScrollbarController::RegisterClass() {
  engine::ClassRegistry::Register<ScrollbarController>("ScrollbarController")
      .Field("minimumNumber", &ScrollbarController::minimumNumber)
      .Field("resetValueOnEnable", &ScrollbarController::resetValueOnEnable)
      .Field("onReachedToBottom", &ScrollbarController::onReachedToBottom)
      .Method("Reset", &ScrollbarController::Reset);
}

}  // namespace ui
