/*
 * Turns errors and named events into analytics calls made on the main thread. Each VerboseError
 * overload reduces its argument to text and ends in the string_view one, which passes an
 * "exception" event to LogEvent; that queues a Send, and Send adds the identity parameters and
 * reports the event.
 */
#include "core/Logger.h"

#include <stdexcept>
#include <utility>

#include "core/MainThreadHelper.h"
#include "engine/Log.h"
#include "platform/DeviceIdentity.h"
#include "platform/Platform.h"

namespace core {
namespace {

// Main thread only.
std::function<std::string()>& FirebaseIdSource() {
  // Built on first use, so it exists whichever caller comes first, even during static
  // initialisation.
  static std::function<std::string()> source;
  return source;
}

}  // namespace

void Logger::VerboseError(const std::exception& error) {
  VerboseError(std::string_view(error.what()));
}

void Logger::VerboseError(const std::exception_ptr& error) {
  if (!error) {
    // Rethrowing a null pointer is undefined, so it is reported as an event with an empty message
    // instead.
    VerboseError(std::string_view());
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& thrown) {
    VerboseError(thrown);
  } catch (...) {
    VerboseError(std::string_view("unknown error"));
  }
}

void Logger::VerboseError(std::string_view message) {
  std::string text(message);
  if (allowVerbose.load()) engine::Log::Error("[VERB] " + text);
  LogEvent("exception", std::move(text));
}

void Logger::LogEvent(const std::string& name, const std::optional<std::string>& message,
                      Parameters parameters) {
  try {
    // The closure owns copies of its arguments, because the caller's strings may be gone by the
    // next frame.
    MainThreadHelper::Enqueue(
        [name, message, parameters = std::move(parameters)] { Send(name, message, parameters); });
  } catch (const std::logic_error&) {
    engine::Log::Warning("event \"" + name + "\" dropped: the main-thread dispatcher is not there");
  }
}

void Logger::SetFirebaseIdSource(std::function<std::string()> source) {
  FirebaseIdSource() = std::move(source);
}

void Logger::Send(const std::string& name, const std::optional<std::string>& message,
                  const Parameters& parameters) {
  const platform::Adapters& adapters = platform::Platform::installed();
  const std::string firebaseId = FirebaseIdSource() ? FirebaseIdSource()() : std::string();
  if (adapters.analytics != nullptr) adapters.analytics->SetUserId(firebaseId);

  Parameters all;
  // Three more: uid, firebaseId and the optional message.
  all.reserve(parameters.size() + 3);
  all.push_back({"uid", adapters.device != nullptr ? adapters.device->UniqueIdentifier() : ""});
  all.push_back({"firebaseId", firebaseId});
  all.insert(all.end(), parameters.begin(), parameters.end());
  if (message) all.push_back({"message", *message});
  if (adapters.analytics != nullptr) adapters.analytics->LogEvent(name, all);

  engine::Log::Info(message ? name + ", " + *message : name);
}

}  // namespace core
