// Press-and-hold buttons through the real event system, on the manual clock:
// a hold raises onHold once after minimumHoldSeconds, an earlier release none,
// and every tap still clicks.
#include "ui/UIButton.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/TestLoop.h"

namespace ui {
namespace {

using engine::GameObject;

// Counts its clicks the way the mail and share buttons act on theirs.
class CountingButton : public UIButton {
 public:
  int clicks = 0;
  void OnButtonClick() override { ++clicks; }
};

class UIButtonTest : public ::testing::Test {
 protected:
  UIButtonTest() {
    loop.engine().ui().SetScreenSize({1080, 1920});
    GameObject& canvas = loop.scene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& object = canvas.CreateChild("Hold");
    object.rect.anchorMin = {0, 0};
    object.rect.anchorMax = {1, 1};
    object.rect.offsetMin = object.rect.offsetMax = {0, 0};  // the whole screen
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    button = &object.AddComponent<CountingButton>();
    button->minimumHoldSeconds = 1;
    button->onHold.AddListener([this] { ++holds; });
    loop.Step(kStep);
  }

  // Presses, keeps the pointer down for `seconds` of frames, then releases.
  void PressFor(double seconds) {
    loop.engine().ui().events().PointerDown(kPoint);
    loop.Step(kStep);
    EXPECT_TRUE(button->isPointerDown);
    for (double held = 0; held < seconds; held += kStep)
      loop.Step(kStep);
    loop.engine().ui().events().PointerUp(kPoint);
    loop.Step(kStep);
    EXPECT_FALSE(button->isPointerDown);
  }

  // Binary fractions keep the sums of frame times exact.
  static constexpr double kStep = 0.25;
  static constexpr engine::Vector2 kPoint{540, 960};
  engine::TestLoop loop;
  CountingButton* button = nullptr;
  int holds = 0;
};

TEST_F(UIButtonTest, AHoldRaisesOnHoldOnceAfterTheMinimumAndTheTapStillClicks) {
  struct Case {
    double heldSeconds;
    int holds;
  };
  const Case cases[] = {{0.5, 0}, {0.75, 0}, {1.0, 1}, {3.0, 1}};
  for (const Case& c : cases) {
    holds = 0;
    button->clicks = 0;
    PressFor(c.heldSeconds);
    loop.Frames(12, kStep);  // a cancelled check stays cancelled
    EXPECT_EQ(holds, c.holds) << c.heldSeconds;
    EXPECT_EQ(button->clicks, 1) << c.heldSeconds;
  }
}

TEST_F(UIButtonTest, ClicksFromCodeRunOnButtonClick) {
  button->element().onClick.Invoke();
  EXPECT_EQ(button->clicks, 1);
  EXPECT_EQ(holds, 0);
}

TEST_F(UIButtonTest, HidingTheButtonDropsAPendingHold) {
  loop.engine().ui().events().PointerDown(kPoint);
  loop.Step(kStep);
  button->gameObject().SetActive(false);
  loop.Frames(8, kStep);
  EXPECT_EQ(holds, 0);
  EXPECT_FALSE(button->isPointerDown);
}

}  // namespace
}  // namespace ui
