#pragma once
// LoginCanvas: the sign-in screen, shown at start-up until the student has
// passed it once (signed in, or gone on as a guest).

#include "ui/UICanvas.h"

namespace account {

class LoginCanvas : public ui::UICanvas {
 public:
  static void RegisterClass();
};

}  // namespace account
