/*
 * Splits start-up in two: Start launches a waiting coroutine and then the load, and the coroutine
 * polls the loaded flag before it picks the next screen.
 */
#include "home/SplashScreenCanvas.h"

#include "core/Wait.h"
#include "engine/ClassRegistry.h"
#include "notifications/PushController.h"
#include "storage/DatabaseController.h"

namespace home {

void SplashScreenCanvas::Start() {
  if (notifications::PushController::clickedNotification) {
    Hide();
    return;
  }
  ShowMainMenu();  // not awaited: the load below starts meanwhile
  database().LoadGameData();
}

engine::Task<> SplashScreenCanvas::ShowMainMenu() {
  co_await core::Wait::Seconds(1);
  co_await core::Wait::While([this] { return !database().isGameDataLoaded; });
  // Asked again because a tap can arrive during the waits, after Start has already looked.
  if (notifications::PushController::clickedNotification) co_return;
  Find(gameData().isLoginedOnce ? "MainMenuCanvas" : "LoginCanvas").Show();
}

void SplashScreenCanvas::RegisterClass() {
  engine::ClassRegistry::Register<SplashScreenCanvas>("SplashScreenCanvas").Base<ui::UICanvas>();
}

}  // namespace home
