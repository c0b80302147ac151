#include "content/InternetController.h"

#include <chrono>
#include <exception>
#include <memory>

#include "core/AppHelper.h"
#include "core/Wait.h"
#include "engine/ClassRegistry.h"
#include "engine/Delay.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Pinger.h"
#include "platform/Platform.h"
#include "storage/DatabaseController.h"
#include "ui/PopupPanel.h"

namespace content {

void InternetController::Awake() {
  Singleton::Awake();
  if (platform::Platform::installed().ping == nullptr) {
    engine::Log::Warning("connectivity check off: no ping adapter installed");
    return;
  }
  CheckInternetConnection();
}

engine::Task<> InternetController::CheckInternetConnection() {
  const auto timeout = std::chrono::milliseconds(static_cast<int>(PING_TIMEOUT_SECONDS * 1000));
  std::shared_ptr<const platform::Ping> ping =
      platform::Platform::ping().Send(PING_ADDRESS, timeout);
  const double deadline = engine::Engine::Current().time().unscaledTime() + PING_TIMEOUT_SECONDS;
  auto waiting = [ping, deadline] {
    return !ping->isDone() && engine::Engine::Current().time().unscaledTime() < deadline;
  };
  co_await core::Wait::While(waiting, {}, POLL_MS);
  // A reply that comes after the time-out is not looked at.
  const bool successful = ping->IsSuccessful();

  if (successful) {
    unsuccessfulPingCount = 0;
  } else {
    ++unsuccessfulPingCount;
    if (unsuccessfulPingCount > MAX_UNSUCCESSFUL_PING_COUNT - 1) ShowNoConnection();
  }
  isPingSuccessful = successful;
  CheckLater();
}

engine::Task<> InternetController::CheckLater() {
  // On unscaled time: with the clock stopped by the message, the checks (and
  // the messages) still go on. A member coroutine: it ends with the controller.
  co_await engine::Delay(CHECK_INTERVAL_SECONDS);
  CheckInternetConnection();
}

void InternetController::ShowNoConnection() {
  engine::Engine::Current().time().SetTimeScale(0);
  try {
    ShowMessageBox(NO_CONNECTION_TITLE, NO_CONNECTION_MESSAGE, [] { core::AppHelper::QuitSafe(); });
  } catch (const std::exception& error) {
    // The watcher goes on; the next failed check tries again.
    engine::Log::Error(std::string("no-connection message cannot be shown: ") + error.what());
  }
}

void InternetController::RegisterClass() {
  engine::ClassRegistry::Register<InternetController>("InternetController")
      .Method("CheckInternetConnection", &InternetController::CheckInternetConnection);
}

}  // namespace content
