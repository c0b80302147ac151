/*
 * Runs the app-wide upkeep: theme objects and registration at creation, a permission request at
 * start, and a repeating full-screen check. Height queries go to the surface on a desktop and
 * otherwise to the native screen class, with a cache for unforced calls and the display's height
 * as fallback.
 */
#include "core/GameController.h"

#include <exception>

#include "core/AppHelper.h"
#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "platform/Permissions.h"
#include "platform/Platform.h"
#include "platform/ScreenInfo.h"

namespace core {

void GameController::Awake() {
  // The theme's objects come first: registration follows.
  SwitchOnThemeObjects();
  Register();
  InvokeRepeating([this] { KeepFullScreen(); }, 0.0, 1.0);
}

void GameController::SwitchOnThemeObjects() {
  // For the YKS theme the child sought is "YKSComponents"; only the first match is switched on.
  const std::string name = AppHelper::GetAppType() + "Components";
  for (const auto& child : gameObject().children()) {
    if (child->name() == name) {
      child->SetActive(true);
      return;
    }
  }
  engine::Log::Warning("no theme objects " + name + " under " + gameObject().Path());
}

void GameController::Start() {
  // The answer is not used further: without the permission requests fail later.
  platform::Permissions& permissions = platform::Platform::permissions();
  if (!permissions.IsGranted(INTERNET_PERM)) permissions.Request(INTERNET_PERM);
}

void GameController::KeepFullScreen() {
  platform::ScreenInfo& screen = platform::Platform::screen();
  if (!screen.IsFullScreen()) screen.SetFullScreen();
}

int32_t GameController::GetScreenHeight(bool forceFetch) {
  platform::ScreenInfo& screen = platform::Platform::screen();
  if (screen.IsDesktop()) return screen.SurfaceHeight();
  if (cachedHeight != kNotFetched && !forceFetch) return cachedHeight;
  try {
    const int32_t height = screen.PhysicalScreenHeight();
    if (!forceFetch) cachedHeight = height;
    return height;
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("screen height from the native class failed: ") +
                         error.what());
    // After a failed unforced fetch the cache is still empty, so the next call tries the native
    // class again.
    return screen.NativeDisplayHeight();
  }
}

int32_t GameController::GetScreenNotch() {
  // A physical height of 2400 and a surface of 2300 give 100; on a desktop both are the surface
  // height, giving 0.
  return GetScreenHeight(true) - platform::Platform::screen().SurfaceHeight();
}

void GameController::RegisterClass() {
  engine::ClassRegistry::Register<GameController>("GameController");
}

}  // namespace core
