/*
 * Steps an index through the elements of a handler found on the same object. Awake keeps a weak
 * reference to that handler, and each later call resolves it again through Handler, which throws
 * when there is none. Navigate and ResetIndex both end in UpdateText, so the label follows the
 * index.
 */
#include "ui/UIDataNavigation.h"

#include <stdexcept>
#include <string>

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"

namespace ui {

void UIDataNavigation::Awake() {
  // The first match in component order wins, and nothing searches again later, so a handler added
  // after Awake is not found.
  for (const auto& component : gameObject().components()) {
    if (dynamic_cast<INavigatable*>(component.get()) != nullptr) {
      handler_ = component;
      return;
    }
  }
}

INavigatable* UIDataNavigation::navigationHandler() const {
  auto locked = handler_.lock();
  // The memory can outlive the component's destruction while something else holds it, hence the
  // IsAlive test after the lock.
  return locked && locked->IsAlive() ? dynamic_cast<INavigatable*>(locked.get()) : nullptr;
}

INavigatable& UIDataNavigation::Handler() const {
  INavigatable* handler = navigationHandler();
  if (handler == nullptr)
    throw std::logic_error("pager without an INavigatable on " + gameObject().Path());
  return *handler;
}

void UIDataNavigation::Navigate(Direction direction) {
  INavigatable& handler = Handler();
  const int count = handler.GetElementCount();
  int next = currentIndex + (direction == Direction::Forward ? 1 : -1);
  // With 3 elements, forward from 2 gives 3 and wraps to 0; backward from 0 gives -1 and wraps to
  // 2.
  if (next >= count) {
    next = 0;
  } else if (next < 0) {
    next = count - 1;
  }
  // Stored before the call, so a handler that reads currentIndex inside NavigateTo sees the new
  // position.
  currentIndex = next;
  handler.NavigateTo(next);
  UpdateText(handler);
}

void UIDataNavigation::ResetIndex() {
  currentIndex = 0;
  UpdateText(Handler());
}

void UIDataNavigation::UpdateText(INavigatable& handler) {
  engine::Text* label = questionNumber.get();
  if (label == nullptr) return;
  label->text =
      std::to_string(currentIndex + 1) + " / " + std::to_string(handler.GetElementCount());
}

void UIDataNavigation::RegisterClass() {
  engine::ClassRegistry::Register<UIDataNavigation>("UIDataNavigation")
      .Base<UIPanel>()
      .Field("questionNumber", &UIDataNavigation::questionNumber)
      .Field("currentIndex", &UIDataNavigation::currentIndex)
      .Method("GoForward", &UIDataNavigation::GoForward)
      .Method("GoBackward", &UIDataNavigation::GoBackward)
      .Method("ResetIndex", &UIDataNavigation::ResetIndex);
}

}  // namespace ui
