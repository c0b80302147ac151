#pragma once
// BackButton: the back control of a screen. It answers the system back key
// (Escape on the desktop) by submitting its button, as a tap would: the
// button's click then runs the handlers bound in the layout first, then the
// back action (`clickAction`) that the visible screen or panel installed, if
// any. Lives on the button's object; main thread only.

#include <functional>

#include "engine/Button.h"
#include "ui/UIElement.h"

namespace ui {

class BackButton : public UIElementOf<engine::Button> {
 public:
  // The back action installed by the visible screen or panel; empty: none.
  std::function<void()> clickAction;

  // The back control of the visible screen (any active BackButton), or none.
  static BackButton* GetActive();

  // Installs the back action, replacing the previous one; an empty function
  // removes it.
  void SetClickAction(std::function<void()> action) { clickAction = std::move(action); }
  // Submits the control as if it had been tapped.
  void Click();

  // Once when first shown: the button's click also runs clickAction.
  void Start() override;
  // Every frame: Click() when the back key went down in this frame.
  void Update() override;

  static void RegisterClass();
};

}  // namespace ui
