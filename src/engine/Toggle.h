#pragma once
// Toggle: an on/off control. A click flips `isOn`; `graphic` (the tick) is
// shown only while on; onValueChanged reports every change. Main thread only.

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

  bool isOn_ = false;  // the template field "isOn"
};

}  // namespace engine
