#pragma once
// ScrollbarController: watches a vertical scroll bar and reports reaching the
// bottom, so that a list can load its next page. With a bottom-to-top bar
// (0 = bottom) every value change at or below `minimumNumber` raises
// `onReachedToBottom` (on every such change, not once). Each time it becomes
// active it can put the bar and its enclosing scroll area back to the start.
// Lives on the scroll bar's object; main thread only.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Scrollbar.h"
#include "ui/UIElement.h"

namespace ui {

class ScrollbarController : public UIElementOf<engine::Scrollbar> {
 public:
  int32_t minimumNumber = 0;
  bool resetValueOnEnable = true;
  engine::Event<> onReachedToBottom;

  // Once when first shown: connects the bar's value changes.
  void Start() override;
  // Every frame: a bar value changed without the bar's event counts as a change.
  void Update() override;
  // When resetValueOnEnable: the bar's value becomes StartValue(), and the
  // enclosing scroll area, if any, is Reset().
  void OnEnable() override;

  // Sets the enclosing scroll area's vertical position to StartValue().
  void Reset();
  // 0 when minimumNumber is 1, else 1.
  float StartValue() const { return minimumNumber == 1 ? 0.0f : 1.0f; }

  static void RegisterClass();

 private:
  void OnValueChanged(float value);

  float lastValue_ = 0;  // the bar's value last looked at
};

}  // namespace ui
