/*
 * Creates the scene object that carries the quit action, and shows the message box from Start.
 */
#include "ui/GameRestarter.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "ui/PopupPanel.h"

namespace ui {

GameRestarter& GameRestarter::MakeRestarter(std::function<void()> quit) {
  engine::GameObject& object = engine::Engine::Current().scene().CreateObject("GameRestarter");
  auto& restarter = object.AddComponent<GameRestarter>();
  // Stored before the object's first frame, because Start passes quit_ to the message box as the
  // button's action.
  restarter.quit_ = std::move(quit);
  return restarter;
}

void GameRestarter::Start() {
  ShowMessageBox("Bilgi", "Lütfen devam etmek için uygulamayı yeniden başlatın.", quit_, true,
                 "Tamam");
}

void GameRestarter::RegisterClass() {
  engine::ClassRegistry::Register<GameRestarter>("GameRestarter");
}

}  // namespace ui
