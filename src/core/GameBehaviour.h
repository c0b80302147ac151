#pragma once
// GameBehaviour: the base of every screen, panel, element and controller of the
// app. It has no state; it hands out the controllers' single instances.
//
// The accessors are templates only so that this header needs no more than the
// controllers' declarations (they live in the subsystems above this one); call
// them as plain functions: `database().SaveGameData()`. Each throws
// std::logic_error when its controller is not in the scene. ShowMessageBox is
// a template for the same reason: the message box lives in the UI layer above;
// callers include "ui/PopupPanel.h".
// Main thread only.

#include <functional>
#include <string>
#include <utility>

#include "engine/Component.h"

namespace storage {
class DatabaseController;
}
namespace video {
class YoutubeDatabaseController;
}
namespace account {
class AccountController;
}
namespace content {
class APIController;
class APIParser;
class JsonController;
}  // namespace content
namespace ui {
class PopupPanel;
}

namespace core {

class GameController;
struct GameData;
template <class T>
class Singleton;

class GameBehaviour : public engine::Component {
 public:
  template <class C = storage::DatabaseController>
  C& database() const {
    return Singleton<C>::Instance();
  }
  template <class C = video::YoutubeDatabaseController>
  C& youtubeDatabase() const {
    return Singleton<C>::Instance();
  }
  template <class C = account::AccountController>
  C& account() const {
    return Singleton<C>::Instance();
  }
  template <class C = content::APIController>
  C& apiController() const {
    return Singleton<C>::Instance();
  }
  template <class C = content::APIParser>
  C& apiParser() const {
    return Singleton<C>::Instance();
  }
  template <class C = content::JsonController>
  C& jsonController() const {
    return Singleton<C>::Instance();
  }
  template <class C = GameController>
  C& gameController() const {
    return Singleton<C>::Instance();
  }
  // The GameData held by DatabaseController.
  template <class C = storage::DatabaseController>
  GameData& gameData() const {
    return database<C>().gameData;
  }

  // Creates, fills and shows a message box and returns it: the title and
  // message, and when `hasButton` one button `okButton` that runs `onClick`
  // (none: it only closes) and then closes the box. Removes the progress
  // overlay. A box without a button stays until its caller closes it.
  template <class P = ui::PopupPanel>
  P& ShowMessageBox(const std::string& title, const std::string& message,
                    std::function<void()> onClick = {}, bool hasButton = true,
                    const std::string& okButton = "Tamam") const {
    return P::ShowMessageBox(title, message, std::move(onClick), hasButton, okButton);
  }

  // pixels / (screen dots per inch / 160).
  static float ConvertPixelsToDP(float pixels);
};

}  // namespace core

#include "core/Singleton.h"
