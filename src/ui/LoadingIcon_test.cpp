// The spinner: its rotation steps, when it stops by itself (content arrived
// in its list or its picture), and Enable / Disable.

#include "ui/LoadingIcon.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Image.h"
#include "engine/TestLoop.h"

namespace ui {
namespace {

// A spinner over a list of two inactive rows and a picture without one, on
// its own engine; one at a time.
struct SpinnerScene {
  SpinnerScene() {
    list.CreateChild("Row0").SetActive(false);
    list.CreateChild("Row1").SetActive(false);
    icon.contents.Set(&list);
    icon.image.Set(&picture);
  }

  float Rotation() const { return icon.gameObject().rect.rotation; }
  bool Spinning() const { return icon.IsAlive() && icon.gameObject().ActiveSelf(); }
  void RunFor(double seconds, double step = 0.01) {
    for (double t = 0; t < seconds - 1e-9; t += step)
      loop.Step(step);
  }

  engine::TestLoop loop;
  engine::GameObject& list = loop.scene().CreateObject("List");
  engine::Image& picture = loop.scene().CreateObject("Picture").AddComponent<engine::Image>();
  engine::GameObject& iconObject = loop.scene().CreateObject("Spinner");
  LoadingIcon& icon = iconObject.AddComponent<LoadingIcon>();
};

class LoadingIconTest : public ::testing::Test, public SpinnerScene {};

TEST(LoadingIcon, TurnsThirtyDegreesClockwiseEveryRotateSpeed) {
  for (float speed : {0.1f, 0.5f}) {
    SCOPED_TRACE(speed);
    SpinnerScene fresh;
    fresh.icon.rotateSpeed = speed;
    fresh.loop.Step(0.001);  // first shown: one step at once
    EXPECT_FLOAT_EQ(fresh.Rotation(), -30);
    fresh.loop.Step(speed * 0.9);
    EXPECT_FLOAT_EQ(fresh.Rotation(), -30);
    fresh.loop.Step(speed * 0.2);
    EXPECT_FLOAT_EQ(fresh.Rotation(), -60);
    for (int i = 0; i < 12; ++i)  // a full turn comes back to the same angle
      fresh.loop.Step(speed * 1.05);
    EXPECT_FLOAT_EQ(fresh.Rotation(), -60);
  }
}

TEST(LoadingIcon, StopsWithinAQuarterSecondOnceTheFirstListElementIsActive) {
  // The element arrives at several points between two checks.
  for (double wait : {1.0, 1.06, 1.12, 1.18, 1.24}) {
    SCOPED_TRACE(wait);
    SpinnerScene s;
    s.RunFor(wait);
    ASSERT_TRUE(s.Spinning());
    s.list.children()[1]->SetActive(true);
    const double arrived = s.loop.engine().time().time();
    ASSERT_TRUE(s.loop.RunUntil([&] { return !s.Spinning(); }, 100, 0.01));
    EXPECT_LE(s.loop.engine().time().time() - arrived, 0.25 + 0.011);
    EXPECT_FALSE(s.icon.IsInvoking());
    const float stopped = s.Rotation();
    s.RunFor(1);
    EXPECT_EQ(s.Rotation(), stopped);
  }
}

TEST(LoadingIcon, StopsByItselfOnlyWhenItsContentArrives) {
  enum class End { Spinning, Stopped, Destroyed };
  struct Case {
    const char* name;
    bool rotateForever;
    bool destroyItself;
    std::function<void(SpinnerScene&)> arrive;
    End end;
  };
  const auto activateRow = [](SpinnerScene& t) { t.list.children()[0]->SetActive(true); };
  const auto loadPicture = [](SpinnerScene& t) { t.picture.sprite = "yks/logo"; };
  const auto destroyRow = [](SpinnerScene& t) {
    t.list.children()[0]->SetActive(true);
    t.list.children()[0]->Destroy();  // leaves at the end of the frame: not content
  };
  const Case cases[] = {
      {"list element active", false, false, activateRow, End::Stopped},
      {"picture loaded", false, false, loadPicture, End::Stopped},
      {"picture loaded, destroys itself", false, true, loadPicture, End::Destroyed},
      {"list element active, destroys itself", false, true, activateRow, End::Destroyed},
      {"forever, list element active", true, false, activateRow, End::Spinning},
      {"forever, picture loaded", true, true, loadPicture, End::Spinning},
      {"element destroyed before it counts", false, false, destroyRow, End::Spinning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpinnerScene t;
    t.icon.rotateForever = c.rotateForever;
    t.icon.destroyItself = c.destroyItself;
    engine::ComponentRef<LoadingIcon> kept(&t.icon);
    t.RunFor(1);
    ASSERT_TRUE(t.Spinning());
    c.arrive(t);
    t.RunFor(0.3);
    switch (c.end) {
      case End::Spinning: {
        ASSERT_TRUE(t.Spinning());
        const float before = t.Rotation();
        t.RunFor(0.2);
        EXPECT_NE(t.Rotation(), before);
        break;
      }
      case End::Stopped:
        ASSERT_TRUE(kept);
        EXPECT_FALSE(t.iconObject.ActiveSelf());
        break;
      case End::Destroyed:
        EXPECT_FALSE(kept);
        EXPECT_EQ(t.loop.scene().Find("Spinner"), nullptr);
        break;
    }
  }
}

TEST_F(LoadingIconTest, ContentAlreadyThereStopsItAtFirstShowing) {
  list.children()[0]->SetActive(true);
  loop.Step(0.001);
  EXPECT_FALSE(iconObject.ActiveSelf());
  EXPECT_FLOAT_EQ(Rotation(), -30);  // the one step of its showing
  EXPECT_FALSE(icon.IsInvoking());
}

TEST_F(LoadingIconTest, DisableStopsAndEnableStartsAgainWithoutDoubling) {
  RunFor(0.5);
  icon.Disable();
  EXPECT_FALSE(iconObject.ActiveSelf());
  EXPECT_FALSE(icon.IsInvoking());
  const float stopped = Rotation();
  RunFor(1);
  EXPECT_EQ(Rotation(), stopped);

  icon.Enable();
  icon.Enable();  // while spinning: starts over, no second chain of steps
  EXPECT_TRUE(iconObject.ActiveSelf());
  EXPECT_FLOAT_EQ(Rotation(), stopped - 60);
  // 1.2 s holds twelve steps of 0.1 s, less those lost to frame rounding;
  // two chains of steps would give about twice as many.
  int steps = 0;
  float last = Rotation();
  for (int i = 0; i < 120; ++i) {
    loop.Step(0.01);
    if (Rotation() != last) ++steps;
    last = Rotation();
  }
  EXPECT_GE(steps, 10);
  EXPECT_LE(steps, 12);
}

TEST_F(LoadingIconTest, EnableBeforeTheFirstShowingStepsOnce) {
  iconObject.SetActive(false);
  loop.Step();
  icon.Enable();
  EXPECT_FLOAT_EQ(Rotation(), -30);
  loop.Step(0.001);  // Start runs now and must not step again
  EXPECT_FLOAT_EQ(Rotation(), -30);
}

}  // namespace
}  // namespace ui
