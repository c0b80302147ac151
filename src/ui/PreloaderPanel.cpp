/*
 * Keeps a single progress overlay by destroying those in the scene, hidden ones included, before
 * making another.
 */
#include "ui/PreloaderPanel.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "ui/LayoutTemplates.h"

namespace ui {

PreloaderPanel& PreloaderPanel::Show(const std::string& body) {
  // Has to come before the new overlay is made, or it would destroy that one too. If making it
  // then throws, the earlier overlays are already gone.
  Hide();
  auto& overlay = LayoutTemplates::Instantiate<PreloaderPanel>("PreloaderPanel",
                                                               LayoutTemplates::RootContainer());
  if (engine::Text* label = overlay.body.get()) label->text = body;
  overlay.Show();
  return overlay;
}

void PreloaderPanel::Hide(Every) {
  if (!engine::Engine::Exists()) return;
  for (PreloaderPanel* overlay :
       engine::Engine::Current().scene().FindObjectsOfType<PreloaderPanel>(
           engine::Search::IncludeInactive)) {
    overlay->gameObject().Destroy();
  }
}

void PreloaderPanel::RegisterClass() {
  engine::ClassRegistry::Register<PreloaderPanel>("PreloaderPanel")
      .Base<UIPanel>()
      .Field("body", &PreloaderPanel::body);
}

}  // namespace ui
