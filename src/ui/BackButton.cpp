/*
 * Sends the back key and direct Click calls down one path: both submit the button object, and its
 * click event reaches the listener added in Start.
 */
#include "ui/BackButton.h"

#include <memory>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UiSystem.h"

namespace ui {

BackButton* BackButton::GetActive() {
  return engine::Engine::Current().scene().FindObjectOfType<BackButton>(engine::Search::ActiveOnly);
}

void BackButton::Click() {
  engine::EventSystem::Submit(gameObject());
}

void BackButton::Start() {
  // The listener holds only a weak reference, so it does not keep the component alive.
  std::weak_ptr<engine::Component> self = weak_from_this();
  element().onClick.AddListener([self] {
    auto locked = self.lock();
    if (!locked || !locked->IsAlive()) return;
    // A copy: the action may install another one.
    const auto action = static_cast<BackButton&>(*locked).clickAction;
    // Calling an empty std::function would throw std::bad_function_call.
    if (action) action();
  });
}

void BackButton::Update() {
  if (engine::Engine::Current().ui().events().BackKeyDown()) Click();
}

void BackButton::RegisterClass() {
  engine::ClassRegistry::Register<BackButton>("BackButton").Method("Click", &BackButton::Click);
}

}  // namespace ui
