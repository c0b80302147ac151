#pragma once
// Selectable: the base of controls the user presses (Button, Toggle, Slider
// handles, Dropdown, InputField). It tints its target graphic while pressed
// and while not interactable, and tracks whether the pointer is down on it.
// Subclasses act in OnPointerClick / OnSubmit. Main thread only.

#include "engine/ComponentRef.h"
#include "engine/EventHandlers.h"
#include "engine/Graphic.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  // The graphic that shows the state; none: the first Graphic on this object.
  ComponentRef<Graphic> targetGraphic;
  Color normalColor{255, 255, 255, 255};
  Color pressedColor{200, 200, 200, 255};
  Color disabledColor{200, 200, 200, 128};

  bool IsPressed() const { return pressed_; }
  bool IsInteractable() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  Graphic* Target() const;
  void ApplyTint();

 private:
  bool pressed_ = false;
  bool wasInteractable_ = true;
};

}  // namespace engine
