#pragma once
// ToastNotice: one short notice on the overlay layer, made by SceneToaster
// from the layout template "ToastNotice": a dark rounded label near the bottom
// of the screen that lets taps through. It removes its own object `duration`
// seconds (unscaled engine time) after it was first shown; the wait is the
// component's own and ends with it. Belongs to the UI tree; main thread only.
//
// Layout fields: `body` (the label), `duration` (seconds, 2 by default).

#include <string>

#include "engine/ComponentRef.h"
#include "engine/Task.h"
#include "engine/Text.h"
#include "ui/UIElement.h"

namespace ui {

class ToastNotice : public UIElement {
 public:
  engine::ComponentRef<engine::Text> body;
  float duration = 2;

  void SetText(std::string text);
  // Starts the countdown to the notice's removal.
  void Start() override;

  static void RegisterClass();

 private:
  engine::Task<> RemoveLater();
};

}  // namespace ui
