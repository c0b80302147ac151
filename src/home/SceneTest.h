#pragma once
// SceneTest: a test fixture with the app's real scene and layouts on a manual
// clock, stand-in platform adapters and an in-memory settings store. Shared by
// the tests of start-up and of the first screens.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "account/LoginCanvas.h"
#include "core/AppHelper.h"
#include "core/GameController.h"
#include "engine/TemplateLibrary.h"
#include "engine/TemplateLoader.h"
#include "engine/TestLoop.h"
#include "home/AppClasses.h"
#include "notifications/PushController.h"
#include "platform/GrantedPermissions.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/StandInPinger.h"
#include "platform/StandInScreen.h"
#include "storage/DatabaseController.h"
#include "ui/UICanvas.h"
#include "ui/UIController.h"

namespace home {

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    RegisterAppClasses();
    platform::Platform::Install({.settings = &store,
                                 .links = &links,
                                 .permissions = &permissions,
                                 .screen = &screen,
                                 .ping = &pinger});
    ui::UIController::templates = &templates;
    ui::UIController::openedByNotification = [] {
      return notifications::PushController::clickedNotification;
    };
    notifications::PushController::clickedNotification = false;
  }
  ~SceneTest() override {
    ui::UIController::templates = nullptr;
    ui::UIController::openedByNotification = nullptr;
    notifications::PushController::clickedNotification = false;
    platform::Platform::Uninstall();
  }

  void BuildScene(const std::string& theme = "YKS") {
    nlohmann::json scene = templates.Get("scene");
    for (auto& object : scene["children"]) {
      for (auto& component : object.value("components", nlohmann::json::array())) {
        if (component.value("class", "") == "UIController") {
          object["components"][0]["fields"]["theme"] = theme;
        }
      }
    }
    engine::TemplateLoader::Instantiate(loop.scene(), scene, nullptr);
    db = &storage::DatabaseController::Instance();
  }
  void StoreGameData(bool loginedOnce) {
    core::GameData data;
    data.isLoginedOnce = loginedOnce;
    store.values["game_data"] = storage::DatabaseController::SerializeSync(data);
  }
  std::string ActiveScreen() {
    ui::UICanvas* active = ui::UICanvas::activeCanvas();
    return active != nullptr && active->gameObject().ActiveSelf() ? active->gameObject().name()
                                                                  : "";
  }
  // Runs frames of `step` seconds until `seconds` have passed, letting workers run.
  void RunFor(double seconds, double step = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += step) {
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      loop.Step(step);
    }
  }

  platform::MemorySettingsStore store;
  platform::RecordingLinkOpener links;
  platform::GrantedPermissions permissions;
  platform::StandInScreen screen;
  platform::StandInPinger pinger;  // every ping answered
  engine::TemplateLibrary templates{PUSULAM_SOURCE_ASSETS};
  engine::TestLoop loop;
  storage::DatabaseController* db = nullptr;
};

}  // namespace home
