#pragma once
// Platform: the adapters through which the system reaches the platform,
// installed by the composition root (the app's main, or a test) before the
// scene is built. Non-owning: whoever installs them keeps them alive until
// Uninstall. Main thread only.
//
// New adapters are added at the end of Adapters, so that callers that list
// the first ones in order stay as they are.

#include <stdexcept>

namespace platform {

class AnalyticsSink;
class DeviceIdentity;
class HttpWorkers;
class LinkOpener;
class Permissions;
class Pinger;
class ScreenInfo;
class SettingsStore;
class Toaster;
class WebRequests;

struct Adapters {
  SettingsStore* settings = nullptr;
  LinkOpener* links = nullptr;
  Permissions* permissions = nullptr;
  ScreenInfo* screen = nullptr;
  HttpWorkers* http = nullptr;  // the blocking HTTP client, run off the main thread
  WebRequests* web = nullptr;   // the main-thread web request facility
  AnalyticsSink* analytics = nullptr;
  DeviceIdentity* device = nullptr;
  Pinger* ping = nullptr;
  Toaster* toaster = nullptr;  // short notices over the screen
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
  static HttpWorkers& http();
  static WebRequests& web();
  static AnalyticsSink& analytics();
  static DeviceIdentity& device();
  static Pinger& ping();
  static Toaster& toaster();

  // What is installed, for code that can do without an adapter.
  static const Adapters& installed();

 private:
  template <class T>
  static T& Require(T* adapter, const char* name);
};

}  // namespace platform
