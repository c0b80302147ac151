#pragma once
// MainMenuCanvas: the home screen. The first time it is shown it starts the
// full load of the stored records, unless they are loaded already.

#include "ui/UICanvas.h"

namespace home {

class MainMenuCanvas : public ui::UICanvas {
 public:
  void OnShow() override;

  static void RegisterClass();

 private:
  bool shownBefore_ = false;
};

}  // namespace home
