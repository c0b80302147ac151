/*
 * Derives one tint from `interactable` and `pressed_`, the disabled colour winning over the
 * pressed one. Pointer releases, enabling and disabling reapply it at once. Update compares
 * against `wasInteractable_`, so it retints only after a change.
 */
#include "engine/Selectable.h"

#include "engine/GameObject.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable;
}

Graphic* Selectable::Target() const {
  if (Graphic* target = targetGraphic.get()) return target;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  Graphic* target = Target();
  if (target == nullptr) return;
  if (!IsInteractable()) {
    target->SetTint(disabledColor);
  } else {
    target->SetTint(pressed_ ? pressedColor : normalColor);
  }
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

// Has no interactable check: a control switched off while held must still clear `pressed_`, or it
// would return in the pressed colour.
void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnEnable() {
  wasInteractable_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::Update() {
  // Code may switch `interactable` at any time; the tint follows next frame.
  if (wasInteractable_ != IsInteractable()) {
    wasInteractable_ = IsInteractable();
    ApplyTint();
  }
}

}  // namespace engine
