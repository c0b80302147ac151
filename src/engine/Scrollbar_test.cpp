/*
 * Runs a Scrollbar on a test loop and checks its value, its handle's anchors and the changes it
 * reports. The fixture lays out one bar with a handle child and records what onValueChanged sends.
 * Some tests set the value or size directly and read the anchors back; others send pointer
 * positions in screen pixels through the event system, so canvas scaling and hit testing take part
 * too. Expected numbers follow from the fixture's geometry, so moving or resizing the bar means
 * working them out again.
 */
#include "engine/Scrollbar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/TestLoop.h"
#include "engine/TestRects.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;
using ::testing::Pointwise;

// A vertical bar of 100 x 1000 reference pixels at (100, 200) on a canvas
// drawn at half size: on screen it spans x 50..100, y 100..600.
class ScrollbarTest : public ::testing::Test {
 protected:
  // The handle reference is set before SetSize because the anchors are computed just for a bar
  // that has a handle. The listener is added last, so `changes` starts empty in each test.
  ScrollbarTest() {
    loop.engine().ui().SetScreenSize({540, 960});
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    Place(barObject, 100, 200, 100, 1000);
    barObject.AddComponent<Image>();
    handle.AddComponent<Image>();
    handle.rect.offsetMin = {3, 4};  // the bar owns the handle's rectangle
    bar.handleRect.Set(&handle);
    bar.SetSize(0.2f);
    bar.SetValueWithoutNotify(0);
    bar.onValueChanged.AddListener([this](float value) { changes.push_back(value); });
    loop.Step();
  }

  void Press(Vector2 at) {
    loop.engine().ui().events().PointerDown(at);
    loop.Step();
    loop.engine().ui().events().PointerUp(at);
    loop.Step();
  }

  // Declaration order matters: each object below is created from one declared above it, starting
  // with the loop.
  TestLoop loop;
  GameObject& canvas = loop.scene().CreateObject("canvas");
  GameObject& barObject = canvas.CreateChild("bar");
  GameObject& handle = barObject.CreateChild("handle");
  Scrollbar& bar = barObject.AddComponent<Scrollbar>();
  std::vector<float> changes;
};

struct HandleCase {
  ScrollbarDirection direction;
  float value;
  float size;
  float expectedValue;
  Vector2 anchorMin;
  Vector2 anchorMax;
};

// With value 0.25 and size 0.2 the handle has 0.8 of the bar to travel: LeftToRight starts it at
// 0.25 * 0.8 = 0.2, RightToLeft at 0.75 * 0.8 = 0.6.
TEST_F(ScrollbarTest, HandleAnchorsFollowClampedValueAndSizeAlongTheDirection) {
  using D = ScrollbarDirection;
  const HandleCase cases[] = {
      {D::BottomToTop, 0.5f, 0.2f, 0.5f, {0, 0.4f}, {1, 0.6f}},
      {D::BottomToTop, 1, 0.25f, 1, {0, 0.75f}, {1, 1}},
      {D::BottomToTop, 1.7f, 0.2f, 1, {0, 0.8f}, {1, 1}},
      {D::BottomToTop, -3, 0.2f, 0, {0, 0}, {1, 0.2f}},
      {D::BottomToTop, 0.3f, 1.4f, 0.3f, {0, 0}, {1, 1}},
      {D::BottomToTop, 0.5f, -1, 0.5f, {0, 0.5f}, {1, 0.5f}},
      {D::TopToBottom, 0, 0.25f, 0, {0, 0.75f}, {1, 1}},
      {D::TopToBottom, 1, 0.25f, 1, {0, 0}, {1, 0.25f}},
      {D::LeftToRight, 0.25f, 0.2f, 0.25f, {0.2f, 0}, {0.4f, 1}},
      {D::RightToLeft, 0.25f, 0.2f, 0.25f, {0.6f, 0}, {0.8f, 1}},
  };
  for (const HandleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << " value "
                                    << c.value << " size " << c.size);
    // Writing `direction` moves nothing by itself; SetSize then recomputes the anchors. The third
    // row depends on this: 1.7 clamps to the 1 left by the second row, so SetValue returns early.
    bar.direction = c.direction;
    bar.SetSize(c.size);
    bar.SetValue(c.value);
    EXPECT_FLOAT_EQ(bar.value(), c.expectedValue);
    EXPECT_GE(bar.size(), 0);
    EXPECT_LE(bar.size(), 1);
    const RectTransform& rect = handle.rect;
    EXPECT_NEAR(rect.anchorMin.x, c.anchorMin.x, 1e-6);
    EXPECT_NEAR(rect.anchorMin.y, c.anchorMin.y, 1e-6);
    EXPECT_NEAR(rect.anchorMax.x, c.anchorMax.x, 1e-6);
    EXPECT_NEAR(rect.anchorMax.y, c.anchorMax.y, 1e-6);
    EXPECT_EQ(rect.offsetMin, (Vector2{0, 0}));
    EXPECT_EQ(rect.offsetMax, (Vector2{0, 0}));
  }
}

TEST_F(ScrollbarTest, ReportsOnlyRealChangesAndNotThoseMadeWithoutNotice) {
  bar.SetValue(0.3f);
  bar.SetValue(0.3f);
  bar.SetValue(2);  // clamped to 1
  bar.SetValue(5);  // still 1
  bar.SetValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  EXPECT_NEAR(handle.rect.anchorMin.y, 0.4f, 1e-6);  // the handle moved all the same
  // The silent call already stored 0.5, so this is no change and adds no report.
  bar.SetValue(0.5f);
  bar.SetValue(0);
  EXPECT_THAT(changes, ElementsAre(0.3f, 1.0f, 0.0f));
}

TEST_F(ScrollbarTest, TemplateValuesAreClampedWhenItWakes) {
  GameObject& other = canvas.CreateChild("other");
  GameObject& knob = other.CreateChild("knob");
  auto made = std::make_shared<Scrollbar>();
  made->handleRect.Set(&knob);
  made->value_ = 3;
  made->size_ = 0.5f;
  other.AddComponent(made);  // Awake, as after a template set the fields
  EXPECT_FLOAT_EQ(made->value(), 1);
  EXPECT_NEAR(knob.rect.anchorMin.y, 0.5f, 1e-6);
  EXPECT_NEAR(knob.rect.anchorMax.y, 1, 1e-6);
}

// Values are measured from where the drag began, y 530, not from the previous move. At y 330 that
// is 200 screen pixels, 400 reference pixels, and 400 / 800 = 0.5; coming back to y 430 gives 200
// / 800 = 0.25.
TEST_F(ScrollbarTest, DraggingTheHandleMapsScreenMovementOntoTheTrack) {
  auto& events = loop.engine().ui().events();
  // The handle (value 0, size 0.2) covers screen y 500..600; its track is
  // 800 reference pixels = 400 screen pixels.
  events.PointerDown({75, 550});
  events.PointerMove({75, 530});  // past the drag threshold: the drag starts here
  loop.Step();
  EXPECT_FLOAT_EQ(bar.value(), 0);  // pressing the handle does not page
  events.PointerMove({75, 330});
  loop.Step();
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  events.PointerMove({75, 430});
  loop.Step();
  EXPECT_FLOAT_EQ(bar.value(), 0.25f);
  events.PointerMove({75, -500});
  events.PointerUp({75, -500});
  loop.Step();
  EXPECT_FLOAT_EQ(bar.value(), 1);
  EXPECT_THAT(changes, ElementsAre(0.5f, 0.25f, 1.0f));
}

TEST_F(ScrollbarTest, PressingBesideTheHandlePagesTowardsThePress) {
  bar.SetValue(0.5f);  // handle at anchors 0.4..0.6: screen y 300..400
  loop.Step();
  // Drops the report of the 0.5 set above, leaving just what the presses cause.
  changes.clear();
  Press({75, 150});  // above
  EXPECT_FLOAT_EQ(bar.value(), 0.7f);
  Press({75, 580});  // below the handle, now at screen y 220..320
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  Press({75, 350});  // on it
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  // From 0.5 the three presses give 0.3, 0.1 and then -0.1, which clamps to 0. The handle stays
  // above y 590 until the last step, so none of them lands on it.
  Press({75, 590});
  Press({75, 590});
  Press({75, 590});  // clamped at the bottom
  EXPECT_FLOAT_EQ(bar.value(), 0);
  EXPECT_THAT(changes, Pointwise(FloatNear(1e-6f), {0.7f, 0.5f, 0.3f, 0.1f, 0.0f}));
}

// On an interactable bar the press at y 150 would page up to 0.2, and the drag from y 530 to 200
// would move the value by 660 / 800.
TEST_F(ScrollbarTest, NonInteractableBarIgnoresPressesAndDrags) {
  bar.interactable = false;
  Press({75, 150});
  auto& events = loop.engine().ui().events();
  events.PointerDown({75, 550});
  events.PointerMove({75, 530});
  events.PointerMove({75, 200});
  events.PointerUp({75, 200});
  loop.Step();
  EXPECT_FLOAT_EQ(bar.value(), 0);
  EXPECT_THAT(changes, IsEmpty());
}

}  // namespace
}  // namespace engine
