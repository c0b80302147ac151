#pragma once
// OverlayTest: a test fixture with a root UI container "Canvas" (with a
// tappable screen beneath the overlays), the overlay layer tagged
// "ImportantCanvas", a screen controller and the app's real layout templates,
// on a manual clock with a 1080 x 1920 screen. Taps go through the real event
// system. Shared by the tests of message boxes, progress overlays, typed
// pop-ups and the restart message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/TemplateLibrary.h"
#include "engine/TestLoop.h"
#include "engine/Text.h"
#include "engine/ToolkitClasses.h"
#include "platform/Platform.h"
#include "platform/StandInScreen.h"
#include "ui/GameRestarter.h"
#include "ui/LoadingIcon.h"
#include "ui/PopupPanel.h"
#include "ui/PreloaderPanel.h"
#include "ui/UIController.h"
#include "ui/UIThemedElement.h"

namespace ui {

class OverlayTest : public ::testing::Test {
 public:  // table-driven cases reach the fixture from their lambdas
  OverlayTest() {
    engine::RegisterToolkitClasses();
    UIPanel::RegisterClass();
    PopupPanel::RegisterClass();
    PreloaderPanel::RegisterClass();
    LoadingIcon::RegisterClass();
    GameRestarter::RegisterClass();
    UIThemedElement::RegisterClass();
    platform::Platform::Install({nullptr, nullptr, nullptr, &screen});
    UIController::templates = &templates;
    loop.engine().ui().SetScreenSize({1080, 1920});

    root = &MakeCanvas("Canvas", 0);
    engine::GameObject& beneath = root->CreateChild("Screen");
    Stretch(beneath);
    beneath.AddComponent<engine::Image>().color = {0xF4, 0xF6, 0xF9, 0xFF};
    beneath.AddComponent<engine::Button>().onClick.AddListener([this] { ++screenTaps; });
    important = &MakeCanvas("ImportantCanvas", 10);
    important->tag = "ImportantCanvas";

    // Registered at creation; kept inactive so that it never starts (starting
    // would show the splash screen, which these tests do not have).
    engine::GameObject& holder = loop.scene().CreateObject("UIController");
    holder.SetActive(false);
    holder.AddComponent<UIController>();
    caller = &loop.scene().CreateObject("Caller").AddComponent<core::GameBehaviour>();
    loop.Step();
  }
  ~OverlayTest() override {
    UIController::templates = nullptr;
    platform::Platform::Uninstall();
  }

  static void Stretch(engine::GameObject& object) {
    object.rect.anchorMin = {0, 0};
    object.rect.anchorMax = {1, 1};
    object.rect.offsetMin = {0, 0};
    object.rect.offsetMax = {0, 0};
  }

  engine::GameObject& MakeCanvas(const std::string& name, int order) {
    engine::GameObject& canvas = loop.scene().CreateObject(name);
    Stretch(canvas);
    canvas.AddComponent<engine::Canvas>().sortingOrder = order;
    canvas.AddComponent<engine::CanvasScaler>();
    return canvas;
  }

  // The components of class T that are not closed (active or not).
  template <class T>
  std::vector<T*> Open() {
    std::vector<T*> open;
    for (T* found : loop.scene().FindObjectsOfType<T>(engine::Search::IncludeInactive)) {
      if (found->IsAlive()) open.push_back(found);
    }
    return open;
  }

  // The labels of the box's buttons, in their order.
  static std::vector<std::string> Labels(const PopupPanel& box) {
    std::vector<std::string> labels;
    for (const auto& child : box.panelButtonsGroup.get()->children()) {
      if (!child->IsAlive()) continue;
      auto* label = child->GetComponentInChildren<engine::Text>(engine::Search::IncludeInactive);
      labels.push_back(label != nullptr ? label->text : "<no label>");
    }
    return labels;
  }

  engine::GameObject& ButtonOf(const PopupPanel& box, const std::string& label) {
    for (const auto& child : box.panelButtonsGroup.get()->children()) {
      auto* text = child->GetComponentInChildren<engine::Text>(engine::Search::IncludeInactive);
      if (child->IsAlive() && text != nullptr && text->text == label) return *child;
    }
    throw std::logic_error("no button " + label);
  }

  // A finger down and up at a screen point, each in its own frame.
  void TapAt(engine::Vector2 point) { loop.TapAt(point); }
  // A tap on the middle of the object as last laid out.
  void Tap(const engine::GameObject& object) {
    ASSERT_TRUE(loop.Tap(object)) << object.Path() << " is not on screen";
  }

  void RunFor(double seconds, double step = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += step)
      loop.Step(step);
  }

  platform::StandInScreen screen;
  engine::TemplateLibrary templates{PUSULAM_SOURCE_ASSETS};
  engine::TestLoop loop;
  engine::GameObject* root = nullptr;
  engine::GameObject* important = nullptr;
  core::GameBehaviour* caller = nullptr;
  int screenTaps = 0;
};

}  // namespace ui
