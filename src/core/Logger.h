#pragma once
// Logger: the app's event log. Diagnostic lines go to the platform log
// (engine::Log); named events go to the analytics service
// (platform::AnalyticsSink), each carrying first "uid" (the device's unique
// identifier) and "firebaseId" (GameData.firebaseId), then the caller's own
// parameters in their order, and last "message" when a message is given.
//
// Class-wide. Thread safety: VerboseError and LogEvent may be called on any
// thread. The error line of VerboseError is written on the calling thread;
// everything that touches the analytics service or the account runs on the
// main thread through MainThreadHelper, in the next frame, in call order.
// Failure: never raised to the caller. Before a dispatcher exists (before the
// scene) an event is dropped with a warning line. Without an installed
// analytics service an event only writes its info line; without a device
// identity "uid" is empty; while no account source is set "firebaseId" is.

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/AnalyticsSink.h"

namespace core {

class Logger {
 public:
  using Parameters = std::vector<platform::AnalyticsParameter>;

  // Whether VerboseError writes its "[VERB] " error line. True from the start.
  static inline std::atomic<bool> allowVerbose{true};

  // Writes "[VERB] " and the text as an error line (when allowVerbose) and
  // sends "exception" with the text as its message. The text of an error
  // object is its own message (what()), of anything else its text form.
  static void VerboseError(const std::exception& error);
  static void VerboseError(const std::exception_ptr& error);
  static void VerboseError(std::string_view message);
  template <class T>
  requires(!std::is_convertible_v<const T&, std::string_view> &&
           !std::is_base_of_v<std::exception, T> && !std::is_same_v<T, std::exception_ptr> &&
           requires(std::ostream & out, const T& value) {
             out << value;
           }) static void VerboseError(const T& message) {
    std::ostringstream text;
    text << message;
    VerboseError(std::string_view(text.str()));
  }

  // Queues on the main thread: tell the analytics service that the user id is
  // GameData.firebaseId, log the event `name` with the full parameter list,
  // and write the info line `name` (followed by ", " and `message` when given).
  static void LogEvent(const std::string& name,
                       const std::optional<std::string>& message = std::nullopt,
                       Parameters parameters = {});

  // Where GameData.firebaseId is read, on the main thread, when an event is
  // sent. The app's composition root sets one that asks the records
  // controller (empty while there is none); without a source the id is
  // empty. Main thread only.
  static void SetFirebaseIdSource(std::function<std::string()> source);

 private:
  static void Send(const std::string& name, const std::optional<std::string>& message,
                   const Parameters& parameters);
};

}  // namespace core
