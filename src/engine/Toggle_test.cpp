/*
 * Exercises Toggle by four routes: its own methods called directly, a raw write to its stored
 * value, a template, and a pointer press and release sent through the event system. The first
 * three tests look at whether a child object wired in as the toggle's graphic is active, and the
 * first also records what onValueChanged passes to its listener. Each case or test builds its own
 * TestLoop, so no scene state carries over.
 */
#include "engine/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/TemplateLoader.h"
#include "engine/TestLoop.h"
#include "engine/ToolkitClasses.h"

namespace engine {
namespace {

using ::testing::ElementsAreArray;

TEST(ToggleTest, ActionsFlipOrSetTheValueAndReportOnlyChanges) {
  struct Case {
    const char* name;
    bool interactable;
    bool startOn;
    std::function<void(Toggle&)> act;
    bool on;
    std::vector<bool> reported;
  };
  const auto click = [](Toggle& t) { t.OnPointerClick(PointerEvent{}); };
  const auto submit = [](Toggle& t) { t.OnSubmit(); };
  // A row gives interactable and the starting value, then the action, the expected value and the
  // expected notifications. Two clicks starting from off end at off again, so the reported list
  // {true, false} is what shows that both changes happened.
  const Case cases[] = {
      {"click turns on", true, false, click, true, {true}},
      {"click turns off", true, true, click, false, {false}},
      {"two clicks", true, false, [&](Toggle& t) { click(t), click(t); }, false, {true, false}},
      {"submit flips", true, true, submit, false, {false}},
      {"disabled click", false, false, click, false, {}},
      {"disabled submit", false, true, submit, true, {}},
      {"set to the same value", true, true, [](Toggle& t) { t.SetIsOn(true); }, true, {}},
      {"set to the other value", true, true, [](Toggle& t) { t.SetIsOn(false); }, false, {false}},
      {"set even when disabled", false, false, [](Toggle& t) { t.SetIsOn(true); }, true, {true}},
      {"set without notify",
       true,
       false,
       [](Toggle& t) { t.SetIsOnWithoutNotify(true); },
       true,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestLoop loop;
    GameObject& object = loop.scene().CreateObject("Toggle");
    GameObject& tick = object.CreateChild("Checkmark");
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.graphic.Set(&tick);
    toggle.interactable = c.interactable;
    // The start value goes in without notifying and the listener is attached after it, so reported
    // holds just what act causes.
    toggle.SetIsOnWithoutNotify(c.startOn);
    std::vector<bool> reported;
    toggle.onValueChanged.AddListener([&reported](bool on) { reported.push_back(on); });
    c.act(toggle);
    EXPECT_EQ(toggle.isOn(), c.on);
    // No loop.Step() has run since the action, so the action itself must have updated the tick.
    EXPECT_EQ(tick.ActiveSelf(), c.on);
    EXPECT_THAT(reported, ElementsAreArray(c.reported));
  }
}

TEST(ToggleTest, TickFollowsAValueWrittenDirectly) {
  TestLoop loop;
  GameObject& object = loop.scene().CreateObject("Toggle");
  GameObject& tick = object.CreateChild("Checkmark");
  Toggle& toggle = object.AddComponent<Toggle>();
  toggle.graphic.Set(&tick);
  // The value is written past the setters, as a template field is, so the frame step has to bring
  // the tick in line.
  toggle.isOn_ = false;
  loop.Step();
  EXPECT_FALSE(tick.ActiveSelf());
  toggle.isOn_ = true;
  loop.Step();
  EXPECT_TRUE(tick.ActiveSelf());
}

TEST(ToggleTest, TemplateSetsTheValueAndTheTickBeforeTheFirstFrame) {
  RegisterToolkitClasses();
  TestLoop loop;
  const auto description = nlohmann::json::parse(R"({
    "name": "Remember",
    "components": [{"class": "Image"}, {"class": "Toggle", "fields": {
        "graphic": "Checkmark", "isOn": true, "interactable": false, "onValueChanged": []}}],
    "children": [{"name": "Checkmark", "active": false, "components": [{"class": "Image"}]}]
  })");
  // The tick is authored inactive while isOn is true, and no step follows, so Instantiate alone
  // must leave the tick switched on.
  GameObject& made = TemplateLoader::Instantiate(loop.scene(), description, nullptr);
  auto* toggle = made.GetComponent<Toggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_FALSE(toggle->interactable);
  EXPECT_TRUE(made.Find("Checkmark")->ActiveSelf());
}

// Through the event system: a tap on the toggle's box flips it.
TEST(ToggleTest, TapFlipsIt) {
  TestLoop loop;
  loop.engine().ui().SetScreenSize({1000, 1000});
  GameObject& canvas = loop.scene().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& object = canvas.CreateChild("Toggle");
  // Anchors from 0 to 1 with zero offsets stretch the toggle over the whole 1000 x 1000 canvas, so
  // (500, 500) is its middle.
  object.rect.anchorMin = {0, 0};
  object.rect.anchorMax = {1, 1};
  object.rect.offsetMin = object.rect.offsetMax = {0, 0};
  object.AddComponent<Image>();
  Toggle& toggle = object.AddComponent<Toggle>();
  loop.Step();
  // Both events are queued before a single step, so press and release are handled in the same
  // frame.
  loop.engine().ui().events().PointerDown({500, 500});
  loop.engine().ui().events().PointerUp({500, 500});
  loop.Step();
  EXPECT_TRUE(toggle.isOn());
}

}  // namespace
}  // namespace engine
