#pragma once
// UIButton: a button with press-and-hold. Every click runs OnButtonClick
// (subclasses such as the mail and share buttons override it); a press held
// for `minimumHoldSeconds` (scaled time) raises `onHold` once, and the click
// still follows on release over the button. The event system hands pointer
// down and up to every handler component of the pressed object, so this class
// sees them beside the Button it sits with. Lives on the button's object;
// main thread only.

#include <cstdint>

#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/EventHandlers.h"
#include "ui/UIElement.h"

namespace ui {

class UIButton : public UIElementOf<engine::Button>,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
 public:
  int32_t minimumHoldSeconds = 0;
  engine::Event<> onHold;
  bool isPointerDown = false;

  // Connects the button's click to OnButtonClick. Subclasses that override it
  // call it first.
  void Awake() override;
  // A hidden button gets no pointer-up; a pending hold is dropped with it.
  void OnDisable() override;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

  // Runs on every click; nothing in the base.
  virtual void OnButtonClick() {}

  static void RegisterClass();

 private:
  void CheckHold();
};

}  // namespace ui
