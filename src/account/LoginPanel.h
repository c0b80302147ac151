#pragma once
// LoginPanel: the start panel of the sign-in screen. While it is shown the back
// control leads to the main menu once the student has passed the sign-in
// screen before; on a first start it does nothing, because the student must
// choose. Main thread only.

#include "ui/UIPanel.h"

namespace account {

class LoginCanvas;

class LoginPanel : public ui::UIPanelOf<LoginCanvas> {
 public:
  void OnShow() override;

  static void RegisterClass();
};

}  // namespace account
