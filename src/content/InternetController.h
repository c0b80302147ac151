#pragma once
// InternetController: the connectivity watcher. From its creation for the
// whole run it pings PING_ADDRESS, one check at a time, the next one 3 seconds
// after the previous one ended. On the third failed ping in a row, and on
// every failed ping after it, it stops the app's clock (time scale 0) and
// shows the no-connection message, whose only button quits the app; so the
// messages pile up while the network stays away. A successful ping resets the
// count and nothing else: the messages stay and the clock stays stopped.
//
// One controller in the scene (Singleton), created at start-up. Main thread
// only: the ping itself runs off the main thread (platform::Pinger) and is
// polled every 200 ms. Its waits run on unscaled time, so the checks go on
// while the clock is stopped. Destroying the controller ends the checks.
// Failure: no reply within PING_TIMEOUT_SECONDS is a failed ping. Without a
// ping adapter there is nothing to check with: it says so once and stays idle.

#include <string>

#include "core/Singleton.h"
#include "engine/Task.h"

namespace content {

class InternetController : public core::Singleton<InternetController> {
 public:
  // The address pinged: a deployment setting, set before the scene is built
  // (the app's --ping-address). Local runs ping the devserver's host.
  static inline std::string PING_ADDRESS = "127.0.0.1";
  static constexpr int MAX_UNSUCCESSFUL_PING_COUNT = 3;
  static constexpr double PING_TIMEOUT_SECONDS = 2.0;
  static constexpr double CHECK_INTERVAL_SECONDS = 3.0;
  static constexpr int POLL_MS = 200;

  static constexpr const char* NO_CONNECTION_TITLE = "Hata";
  static constexpr const char* NO_CONNECTION_MESSAGE =
      "İnternet bağlantınız yok. Lütfen internete bağlanıp yeniden deneyiniz.";

  // Failed pings in a row so far.
  int unsuccessfulPingCount = 0;
  // The outcome of the last ping.
  bool isPingSuccessful = false;

  void Awake() override;

  // Runs one check and schedules the next.
  engine::Task<> CheckInternetConnection();

  static void RegisterClass();

 private:
  // Runs the next check CHECK_INTERVAL_SECONDS later, if the controller still exists.
  engine::Task<> CheckLater();
  // Stops the clock and shows the message whose button quits.
  void ShowNoConnection();
};

}  // namespace content
