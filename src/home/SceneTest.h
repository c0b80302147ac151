#pragma once
// SceneTest: a test fixture with the app's real scene and layouts on a manual
// clock, stand-in platform adapters and an in-memory settings store. There is
// no network: every request fails at once (the content reads then end with no
// result). Shared by the tests of start-up and of the first screens.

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
#include "platform/HttpWorkers.h"
#include "platform/MemorySettingsStore.h"
#include "platform/OfflineHttpClient.h"
#include "platform/Platform.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/RecordingWebRequests.h"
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
                                 .http = &http,
                                 .web = &web,
                                 .ping = &pinger});
    web.answer.error = "no network";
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
  platform::HttpWorkers http{std::make_unique<platform::OfflineHttpClient>()};
  platform::RecordingWebRequests web;  // every request fails
  engine::TemplateLibrary templates{PUSULAM_SOURCE_ASSETS};
  engine::TestLoop loop;
  storage::DatabaseController* db = nullptr;
};

}  // namespace home
