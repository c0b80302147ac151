/*
 * Clicks and submits both end in Press, which drops them unless the button is alive and
 * interactable.
 */
#include "engine/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
  Press();
}

void Button::OnSubmit() {
  Press();
}

void Button::Press() {
  if (!IsAlive() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
