#pragma once
// GameController: the application controller. When created it switches on the
// theme's objects (its direct child "<APP TYPE>Components") and registers; once
// after creation it makes sure the internet permission is granted; for the
// whole run it keeps the app in full-screen mode (checked once a second). It
// answers the screen-height query of the advert layout and the web view.
// One per scene; main thread only.

#include <cstdint>
#include <limits>

#include "core/Singleton.h"

namespace core {

class GameController : public Singleton<GameController> {
 public:
  static constexpr const char* INTERNET_PERM = "android.permission.INTERNET";
  static constexpr int32_t kNotFetched = std::numeric_limits<int32_t>::min();

  // The screen height last fetched from the native screen class.
  int32_t cachedHeight = kNotFetched;

  void Awake() override;
  void Start() override;

  // The full physical screen height in pixels (system bars and cut-out
  // included). On a desktop, the drawing surface's height. `forceFetch` asks
  // the native screen class again and leaves the cache as it is; when that
  // class fails, the main display's native height is returned, not cached.
  int32_t GetScreenHeight(bool forceFetch);
  // GetScreenHeight(true) minus the drawing surface's height.
  int32_t GetScreenNotch();

  static void RegisterClass();

 private:
  void SwitchOnThemeObjects();
  void KeepFullScreen();
};

}  // namespace core
