#pragma once
// SplashScreenCanvas: the first screen. Once after creation it loads the
// account state and, after at least one second and once that state is loaded,
// shows the sign-in screen on first use or the main menu otherwise. A start by
// tapping a notification skips it: the notification shows its own screen.
// Main thread only.

#include "engine/Task.h"
#include "ui/UICanvas.h"

namespace home {

class SplashScreenCanvas : public ui::UICanvas {
 public:
  void Start() override;
  engine::Task<> ShowMainMenu();

  static void RegisterClass();
};

}  // namespace home
