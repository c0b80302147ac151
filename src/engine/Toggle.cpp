/*
 * Keeps the stored value and the tick in step; clicks and submits share SetIsOn, which updates
 * both before it notifies.
 */
#include "engine/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  const bool changed = on != isOn_;
  isOn_ = on;
  ShowState();
  if (changed) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Awake() {
  ShowState();
}

void Toggle::Update() {
  Selectable::Update();
  // isOn_ can be written directly, so the tick is matched again each frame, without raising
  // onValueChanged.
  ShowState();
}

void Toggle::ShowState() {
  if (GameObject* tick = graphic.get()) tick->SetActive(isOn_);
}

}  // namespace engine
