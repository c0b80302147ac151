#pragma once
// AppHelper: the app's identity derived from the current theme (app type,
// package name), the store-rating and mail links, and the confirmed exit.
// Class-wide operations for the main thread.

#include <string>

#include "core/QuitPreparation.h"
#include "core/Singleton.h"
#include "core/Wait.h"
#include "engine/Engine.h"
#include "engine/Task.h"
#include "platform/Platform.h"
#include "platform/ScreenInfo.h"

namespace core {

class AppHelper {
 public:
  // The theme's name in capitals: "YKS", "KPSS", "YDS", "NORMAL".
  static std::string GetAppType();
  // "com.pusulam." followed by the app type in lower case.
  static std::string GetPackageName();
  // Opens the store's rating page of the installed app.
  static void Vote();
  // Opens the mail composer for `mailAddress` with the subject "Pusulam <type>".
  static void SendMail(const std::string& mailAddress);
  // The link SendMail opens.
  static std::string MailLink(const std::string& mailAddress);
  // Escapes text for a URL query: space as "+", every other byte outside
  // A-Z a-z 0-9 - _ . ~ as "%" and two lower-case hex digits.
  static std::string EscapeURL(const std::string& text);

  static std::string ToLowerInvariant(std::string text);
  static std::string ToUpperInvariant(std::string text);

  // The confirmed exit. On a desktop the app quits at once (its quit path
  // saves). Otherwise the object carrying the records controller and its
  // children get "ApplicationQuit"; once every QuitPreparation there is ready
  // (checked every 200 ms) and 0.25 s more have passed, the app quits.
  // A template only so that this header needs no more than the records
  // controller's declaration.
  template <class RecordsController = storage::DatabaseController>
  static engine::Task<> QuitSafe();
  // Whether every QuitPreparation on `object` and its children is ready.
  static bool AllReadyToQuit(engine::GameObject& object);
};

template <class RecordsController>
engine::Task<> AppHelper::QuitSafe() {
  if (platform::Platform::screen().IsDesktop()) {
    engine::Engine::Current().RequestQuit();
    co_return;
  }
  engine::GameObject& target = Singleton<RecordsController>::Instance().gameObject();
  std::weak_ptr<engine::GameObject> handle = target.weak_from_this();
  target.SendMessage("ApplicationQuit");
  auto waiting = [handle] {
    auto object = handle.lock();
    return object && !AllReadyToQuit(*object);
  };
  co_await Wait::While(waiting);
  co_await Wait::Seconds(0.25f);
  engine::Engine::Current().RequestQuit();
}

}  // namespace core
