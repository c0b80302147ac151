#pragma once
// Platform: the adapters through which the system reaches the platform,
// installed by the composition root (the app's main, or a test) before the
// scene is built. Non-owning: whoever installs them keeps them alive until
// Uninstall. Main thread only.

#include <stdexcept>

namespace platform {

class LinkOpener;
class Permissions;
class ScreenInfo;
class SettingsStore;

struct Adapters {
  SettingsStore* settings = nullptr;
  LinkOpener* links = nullptr;
  Permissions* permissions = nullptr;
  ScreenInfo* screen = nullptr;
};

class Platform {
 public:
  static void Install(const Adapters& adapters);
  static void Uninstall();

  // Each throws std::logic_error when that adapter was not installed.
  static SettingsStore& settings();
  static LinkOpener& links();
  static Permissions& permissions();
  static ScreenInfo& screen();

 private:
  template <class T>
  static T& Require(T* adapter, const char* name);
};

}  // namespace platform
