#include "home/MainMenuCanvas.h"

#include "engine/ClassRegistry.h"
#include "storage/DatabaseController.h"

namespace home {

void MainMenuCanvas::OnShow() {
  if (shownBefore_) return;
  shownBefore_ = true;
  if (!database().isLoaded) database().LoadAll();  // not awaited
}

void MainMenuCanvas::RegisterClass() {
  engine::ClassRegistry::Register<MainMenuCanvas>("MainMenuCanvas").Base<ui::UICanvas>();
}

}  // namespace home
