/*
 * Exercises the scroll area in a simulated loop, comparing the content's offsets and the reported
 * positions with numbers worked out by hand. Most tests call the drag and wheel handlers directly
 * through the fixture's helpers; the wheel and button tests also send input through the event
 * system. Handlers and setters take effect at once, so their results are checked without a frame
 * in between, while inertia, springs and the placing of content that fits need loop.Step or
 * loop.Frames. Tests clear `moves` before a stretch in which nothing may be reported.
 */
#include "engine/ScrollRect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/RectMask2D.h"
#include "engine/RectSizing.h"
#include "engine/TemplateLoader.h"
#include "engine/TestLoop.h"
#include "engine/TestRects.h"
#include "engine/ToolkitClasses.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {
namespace {

using ::testing::IsEmpty;

// A vertical scroll area: a viewport of 1080 x 1000 reference pixels at the
// top of a canvas drawn at half size (screen y 0..500), and content anchored
// to the viewport's top edge, 3000 high unless a test says otherwise.
class ScrollRectTest : public ::testing::Test {
 protected:
  ScrollRectTest() {
    loop.engine().ui().SetScreenSize({540, 960});
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    Place(area, 0, 0, 1080, 1000);
    area.AddComponent<Image>();
    Stretch(viewport);
    viewport.AddComponent<RectMask2D>();
    SetContentHeight(3000);
    scroll.content.Set(&content);
    scroll.viewport.Set(&viewport);
    scroll.onValueChanged.AddListener([this](Vector2 position) { moves.push_back(position.y); });
  }

  // With both anchors on the top edge the height goes into offsetMin alone. Zeroing offsetMax also
  // puts the content back at its top, so Scrolled() reads 0 afterwards.
  void SetContentHeight(float height) {
    content.rect.anchorMin = {0, 1};
    content.rect.anchorMax = {1, 1};
    content.rect.pivot = {0.5f, 1};
    content.rect.offsetMin = {0, -height};
    content.rect.offsetMax = {0, 0};
  }

  // How far the content's top edge lies above the viewport's, reference pixels.
  float Scrolled() const { return content.rect.offsetMax.y; }

  // Starts from a fresh event that DragTo then updates, as a real pointer would carry its state
  // along. The handlers are called directly, so no drag threshold applies.
  void BeginDrag(Vector2 at) {
    pointer = {};
    pointer.position = pointer.pressPosition = at;
    scroll.OnBeginDrag(pointer);
  }
  void DragTo(Vector2 at) {
    pointer.delta = at - pointer.position;
    pointer.position = at;
    scroll.OnDrag(pointer);
  }
  void EndDrag() { scroll.OnEndDrag(pointer); }
  // Drags up by `screenPixels` a frame for `frames` frames, then lets go.
  void Flick(float screenPixels, int frames) {
    // Each move is followed by a frame because Update, not OnDrag, measures the speed; moves
    // without frames would leave nothing for the inertia. A flick of 60 moves the content 120
    // reference pixels a frame.
    BeginDrag({270, 400});
    for (int i = 1; i <= frames; ++i) {
      DragTo({270, 400 - screenPixels * static_cast<float>(i)});
      loop.Step();
    }
    EndDrag();
  }
  void Wheel(float steps) {
    PointerEvent event;
    event.position = {270, 250};
    event.scrollDelta = steps;
    scroll.OnScroll(event);
  }

  // Declared first because the objects below are created in its scene while the members are
  // initialised in order; it is also destroyed after them.
  TestLoop loop;
  GameObject& canvas = loop.scene().CreateObject("canvas");
  GameObject& area = canvas.CreateChild("area");
  GameObject& viewport = area.CreateChild("viewport");
  GameObject& content = viewport.CreateChild("content");
  ScrollRect& scroll = area.AddComponent<ScrollRect>();
  PointerEvent pointer;
  std::vector<float> moves;  // vertical normalised positions reported
};

TEST_F(ScrollRectTest, DragMovesContentWithThePointerInReferencePixels) {
  loop.Step();
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
  BeginDrag({270, 400});
  DragTo({270, 300});  // 100 screen pixels up: 200 reference pixels
  EXPECT_FLOAT_EQ(Scrolled(), 200);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.9f);
  // Going back to 350 leaves 50 screen pixels from the start of the drag, so 100 reference pixels
  // and 1 - 100 / 2000 = 0.95.
  DragTo({270, 350});
  EXPECT_FLOAT_EQ(Scrolled(), 100);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.95f);
  DragTo({270, 350});  // no movement, no report
  EndDrag();
  EXPECT_THAT(moves, testing::Pointwise(testing::FloatEq(), {0.9f, 0.95f}));
}

TEST_F(ScrollRectTest, NormalisedPositionReadsBackRightAfterSetting) {
  loop.Step();
  // The last two cases lie outside 0..1 and are clamped to the nearer end.
  const struct {
    float set;
    float read;
  } cases[] = {{0.25f, 0.25f}, {0, 0}, {1, 1}, {0.6f, 0.6f}, {1.5f, 1}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    scroll.SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), c.read, 1e-5);
    EXPECT_NEAR(Scrolled(), (1 - c.read) * 2000, 1e-2);
  }
  // The content's height changed (a fitter grew it): the same offsets read as
  // a new position.
  scroll.SetVerticalNormalizedPosition(0);
  // The top edge stays 2000 above the viewport's while the content grows to 5000. That is 2000 of
  // 4000 hidden pixels, so 0.5, read without a frame in between.
  content.rect.offsetMin.y -= 2000;
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-5);
}

TEST_F(ScrollRectTest, ClampedStopsAtBothEnds) {
  scroll.movementType = MovementType::Clamped;
  loop.Step();
  BeginDrag({270, 400});
  DragTo({270, 700});  // pulling the top further down
  EXPECT_FLOAT_EQ(Scrolled(), 0);
  EXPECT_THAT(moves, IsEmpty());
  // 5400 screen pixels up from the start ask for 10800 reference pixels, far beyond the 2000 there
  // are. No frame runs during the drag, so no speed builds up for the 30 frames that follow.
  DragTo({270, -5000});
  EndDrag();
  EXPECT_FLOAT_EQ(Scrolled(), 2000);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
  loop.Frames(30);
  EXPECT_FLOAT_EQ(Scrolled(), 2000);
}

TEST_F(ScrollRectTest, ElasticPullsWithResistanceAndSpringsBack) {
  const struct {
    float startPosition;
    float pull;  // screen pixels, positive down
    float end;   // Scrolled() when settled
  } cases[] = {{1, 150, 0}, {0, -150, 2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startPosition);
    scroll.SetVerticalNormalizedPosition(c.startPosition);
    loop.Step();
    BeginDrag({270, 250});
    float previousStretch = 0;
    for (int i = 1; i <= 3; ++i) {
      DragTo({270, 250 + c.pull * static_cast<float>(i)});
      const float stretch = std::abs(Scrolled() - c.end);
      // Each pull of 300 reference pixels stretches less than the last.
      EXPECT_GT(stretch, previousStretch);
      // The bounds are 270 for the first pull and 150 for the later ones, so the resistance has to
      // grow with the stretch rather than scale it by a fixed factor.
      EXPECT_LT(stretch - previousStretch, 300 * (i == 1 ? 0.9f : 0.5f));
      previousStretch = stretch;
      loop.Step();
    }
    EndDrag();
    loop.Frames(3);
    EXPECT_GT(std::abs(Scrolled() - c.end), previousStretch * 0.3f);  // on its way, not a jump
    loop.Frames(27);
    EXPECT_NEAR(Scrolled(), c.end, 1e-2);
    // Exactly 0, not merely small: close to the end the spring finishes there and clears the
    // speed. A remainder would show up as further reports in the ten frames below.
    EXPECT_EQ(scroll.velocity(), (Vector2{0, 0}));
    moves.clear();
    loop.Frames(10);
    EXPECT_THAT(moves, IsEmpty());  // settled for good
  }
}

TEST_F(ScrollRectTest, SpringBackRunsWhileGameTimeIsFrozen) {
  loop.engine().time().SetTimeScale(0);
  loop.Step();
  // Three steps of 60 move the content by the full 180, as the wheel meets no elastic resistance.
  Wheel(3);  // elastic: the wheel pulls past the top
  EXPECT_FLOAT_EQ(Scrolled(), -180);
  // With the time scale at 0, scaled time would give Settle a dt of 0 and leave the content at
  // -180.
  loop.Frames(30);
  EXPECT_FLOAT_EQ(Scrolled(), 0);
}

TEST_F(ScrollRectTest, InertiaKeepsTheContentMovingAndDecaysToAStop) {
  // Leaves 19000 to scroll, so the content comes to rest by losing speed and not by meeting an
  // end.
  SetContentHeight(20000);
  loop.Step();
  Flick(60, 6);
  const float released = Scrolled();
  const float speed = scroll.velocity().y;
  // At 60 frames a second the drag runs at 7200. The measured speed closes a sixth of the gap each
  // frame, which makes about 4790 after six frames.
  EXPECT_GT(speed, 1000);  // upward, reference pixels per second
  loop.Step();
  EXPECT_GT(Scrolled(), released);
  // The speed keeps decelerationRate of itself per second.
  const float before = scroll.velocity().y;
  // Sixty frames make one second here, so the ratio of the speeds is decelerationRate itself.
  loop.Frames(60);
  EXPECT_NEAR(scroll.velocity().y / before, scroll.decelerationRate, 1e-3);
  // The speed reaches exactly 0 because Settle cuts it off below 1; decay alone would only
  // approach it. From about 4790 that takes a little over four seconds, well within 1000 frames.
  EXPECT_TRUE(loop.RunUntil([&] { return scroll.velocity().y == 0; }, 1000));
  const float stopped = Scrolled();
  loop.Frames(10);
  EXPECT_FLOAT_EQ(Scrolled(), stopped);
  EXPECT_GT(stopped, released + 1000);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsOnRelease) {
  scroll.inertia = false;
  loop.Step();
  // The drag itself still moves the content, but Settle holds the speed at 0 throughout, so
  // nothing is left to carry on after release.
  Flick(60, 6);
  const float released = Scrolled();
  loop.Frames(10);
  EXPECT_FLOAT_EQ(Scrolled(), released);
}

TEST_F(ScrollRectTest, AFlickIntoTheEndStopsThereOrBouncesBack) {
  for (MovementType type : {MovementType::Clamped, MovementType::Elastic}) {
    SCOPED_TRACE(static_cast<int>(type));
    scroll.movementType = type;
    scroll.SetVerticalNormalizedPosition(0.2f);  // 400 from the bottom
    loop.Step();
    // Four frames of 120 ask for 480 where 400 are left, so the drag already reaches the end
    // before release. Clamped content is held at 2000; elastic content is let past it with
    // resistance.
    Flick(60, 4);
    float furthest = 0;
    for (int i = 0; i < 120; ++i) {
      loop.Step();
      // Sampled after release only, so it shows whether the content is beyond the end then, while
      // the check after the loop shows where it comes to rest.
      furthest = std::max(furthest, Scrolled());
    }
    EXPECT_FLOAT_EQ(Scrolled(), 2000);
    if (type == MovementType::Clamped) {
      EXPECT_FLOAT_EQ(furthest, 2000);
    } else {
      EXPECT_GT(furthest, 2000);
    }
  }
}

TEST_F(ScrollRectTest, WheelStepsMoveByTheSensitivityTowardsTheTopForPositiveSteps) {
  scroll.movementType = MovementType::Clamped;
  scroll.SetVerticalNormalizedPosition(0.5f);
  loop.Step();
  Wheel(1);
  // Halfway is 1000; one step up takes off 60, and two steps down then add 120.
  EXPECT_FLOAT_EQ(Scrolled(), 940);
  Wheel(-2);
  EXPECT_FLOAT_EQ(Scrolled(), 1060);
  scroll.SetVerticalNormalizedPosition(1);
  moves.clear();
  Wheel(1);
  EXPECT_FLOAT_EQ(Scrolled(), 0);
  EXPECT_THAT(moves, IsEmpty());
  // Through the event system, over the area.
  loop.engine().ui().events().Scroll({270, 250}, -1);
  loop.Step();
  EXPECT_FLOAT_EQ(Scrolled(), 60);
}

TEST_F(ScrollRectTest, LinkedScrollbarFollowsTheContentAndMovesIt) {
  GameObject& barObject = canvas.CreateChild("bar");
  Place(barObject, 1040, 0, 40, 1000);
  GameObject& handle = barObject.CreateChild("handle");
  auto& bar = barObject.AddComponent<Scrollbar>();
  bar.handleRect.Set(&handle);
  int barReports = 0;
  bar.onValueChanged.AddListener([&](float) { ++barReports; });
  scroll.verticalScrollbar.Set(&bar);
  loop.Step();
  EXPECT_FLOAT_EQ(bar.size(), 1.0f / 3);
  EXPECT_FLOAT_EQ(bar.value(), 1);

  scroll.SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(bar.value(), 0.25f, 1e-5);
  BeginDrag({270, 400});
  DragTo({270, 300});
  EndDrag();
  EXPECT_NEAR(bar.value(), scroll.verticalNormalizedPosition(), 1e-5);
  // Setting a position and dragging both moved the bar, yet its listeners heard nothing: only
  // changes made on the bar itself are reported.
  EXPECT_EQ(barReports, 0);

  bar.SetValue(0);
  EXPECT_FLOAT_EQ(Scrolled(), 2000);
  EXPECT_FLOAT_EQ(moves.back(), 0);
  // A quarter of the 2000 hidden pixels lies above the viewport at 0.75, so 500.
  bar.SetValue(0.75f);
  EXPECT_NEAR(Scrolled(), 500, 1e-2);

  // Once the scroll area is gone the bar still works and no longer moves it.
  area.Destroy();
  loop.Step();
  bar.SetValue(0.5f);
  // The one listener left is the counter added by this test; the scroll area took its own off when
  // it was destroyed.
  EXPECT_EQ(bar.onValueChanged.ListenerCount(), 1u);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewportStaysAtTheTop) {
  SetContentHeight(600);
  content.rect.offsetMin.y -= 100;  // placed below the top
  content.rect.offsetMax.y -= 100;
  // The frame moves the content up by 100 to its only place. That correction is reported, hence
  // the clear() before the input that must change nothing.
  loop.Step();
  EXPECT_FLOAT_EQ(Scrolled(), 0);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
  moves.clear();
  BeginDrag({270, 200});
  DragTo({270, 100});
  DragTo({270, 400});
  EndDrag();
  Wheel(-3);
  // Content that fits ignores the requested 0: it stays at the top and goes on reading 1.
  scroll.SetVerticalNormalizedPosition(0);
  loop.Frames(10);
  EXPECT_FLOAT_EQ(Scrolled(), 0);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
  EXPECT_THAT(moves, IsEmpty());
}

TEST_F(ScrollRectTest, DraggingOverAButtonScrollsWithoutClickingIt) {
  // Ten rows of 200, laid out by a group and measured by a size fitter.
  SetContentHeight(0);
  content.AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
  content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  int clicks = 0;
  for (int i = 0; i < 10; ++i) {
    GameObject& row = content.CreateChild("row");
    row.AddComponent<Image>();
    row.AddComponent<LayoutElement>().preferredHeight = 200;
    row.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  }
  loop.Step();
  EXPECT_FLOAT_EQ(RectSizing::SizeIn(content.rect, {1080, 1000}).y, 2000);

  auto& events = loop.engine().ui().events();
  // Screen y 150 is 300 reference pixels down, inside the second row's 200 to 400. This plain
  // click shows that the button works, so the unchanged count after the drag means something.
  events.PointerDown({270, 150});  // the second row
  events.PointerUp({270, 150});
  loop.Step();
  EXPECT_EQ(clicks, 1);

  events.PointerDown({270, 150});
  loop.Step();
  events.PointerMove({270, 140});  // the drag threshold: the drag starts here
  loop.Step();
  // The content follows from 140, where the drag began, not from the press at 150: 50 screen
  // pixels are 100 reference pixels, a tenth of the 1000 hidden.
  events.PointerMove({270, 90});
  loop.Step();
  EXPECT_FLOAT_EQ(Scrolled(), 100);  // 50 screen pixels up
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.9f);
  events.PointerUp({270, 90});
  loop.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(Scrolled(), 100);  // still moving on
  loop.Frames(5);
  // Scrolling shifts both offsets, so the height measured by the fitter survives the movement.
  EXPECT_FLOAT_EQ(RectSizing::SizeIn(content.rect, {1080, 1000}).y, 2000);
}

TEST_F(ScrollRectTest, HorizontalAreaScrollsSidewaysFromTheLeft) {
  scroll.horizontal = true;
  scroll.vertical = false;
  content.rect.anchorMin = {0, 0};
  content.rect.anchorMax = {0, 1};
  content.rect.offsetMin = {0, 0};
  content.rect.offsetMax = {3080, 0};  // 2000 wider than the viewport
  loop.Step();
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0);
  BeginDrag({400, 250});
  // 100 screen pixels left make -200, a tenth of the 2000 hidden. The 50 upward are dropped
  // because vertical is off, which also makes the wheel below act sideways.
  DragTo({300, 200});  // left and up: only the horizontal part counts
  EndDrag();
  EXPECT_FLOAT_EQ(content.rect.offsetMin.x, -200);
  EXPECT_FLOAT_EQ(content.rect.offsetMin.y, 0);
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.1f);
  scroll.StopMovement();
  Wheel(1);  // towards the start: the content moves right
  EXPECT_FLOAT_EQ(content.rect.offsetMin.x, -140);
  scroll.SetHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(content.rect.offsetMax.x, 1080);
}

// The scroll area's plain values all differ from the defaults in ScrollRect.h, so a field the
// loader skipped would fail its check.
TEST(ScrollRectTemplateTest, TemplatesSetTheScrollAreaAndItsBar) {
  RegisterToolkitClasses();
  TestLoop loop;
  GameObject& area = TemplateLoader::Instantiate(loop.scene(), nlohmann::json::parse(R"({
    "name": "Area",
    "components": [{"class": "ScrollRect", "fields": {
        "content": "View/Content", "viewport": "View", "horizontal": true, "vertical": false,
        "movementType": "Clamped", "elasticity": 0.2, "inertia": false,
        "decelerationRate": 0.5, "scrollSensitivity": 90, "verticalScrollbar": "Bar",
        "onValueChanged": []}}],
    "children": [
      {"name": "View", "children": [{"name": "Content"}]},
      {"name": "Bar", "children": [{"name": "Handle"}], "components": [{"class": "Scrollbar",
          "fields": {"handleRect": "Handle", "direction": "TopToBottom", "value": 0.5,
                     "size": 0.25, "interactable": false, "onValueChanged": []}}]}]
  })"),
                                                 nullptr);
  const auto& scroll = *area.GetComponent<ScrollRect>();
  EXPECT_EQ(scroll.content.get(), area.Find("View/Content"));
  EXPECT_EQ(scroll.viewport.get(), area.Find("View"));
  EXPECT_TRUE(scroll.horizontal);
  EXPECT_FALSE(scroll.vertical);
  EXPECT_EQ(scroll.movementType, MovementType::Clamped);
  EXPECT_FLOAT_EQ(scroll.elasticity, 0.2f);
  EXPECT_FALSE(scroll.inertia);
  EXPECT_FLOAT_EQ(scroll.decelerationRate, 0.5f);
  EXPECT_FLOAT_EQ(scroll.scrollSensitivity, 90);
  const auto* bar = area.Find("Bar")->GetComponent<Scrollbar>();
  EXPECT_EQ(scroll.verticalScrollbar.get(), bar);
  EXPECT_EQ(bar->handleRect.get(), area.Find("Bar/Handle"));
  EXPECT_EQ(bar->direction, ScrollbarDirection::TopToBottom);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  EXPECT_FLOAT_EQ(bar->size(), 0.25f);
  EXPECT_FALSE(bar->interactable);
  // The handle covers 0.25 of the bar and the other 0.75 is free. Value 0.5 puts half of that,
  // 0.375, on either side, so the handle's upper edge is at 0.375 + 0.25 = 0.625.
  EXPECT_NEAR(area.Find("Bar/Handle")->rect.anchorMax.y, 0.625f, 1e-6);
}

}  // namespace
}  // namespace engine
