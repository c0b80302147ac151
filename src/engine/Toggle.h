#pragma once
// Toggle: an on/off control. A click or submit flips `isOn` while the toggle is
// interactable; `graphic` (the tick) is active only while on; onValueChanged
// reports every change (not a set to the same value). Main thread only.

#include "engine/Button.h"
#include "engine/ObjectRef.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  ObjectRef graphic;  // shown while on
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEvent& event) override;
  void OnSubmit() override;
  void Awake() override;
  void Update() override;

  bool isOn_ = false;  // the template field "isOn"

 private:
  // Shows or hides the tick to match isOn_ (also after isOn_ was set directly).
  void ShowState();
};

}  // namespace engine
