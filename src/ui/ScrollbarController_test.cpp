// The scroll bar's bottom watch: the event on every change at or past the
// threshold, the bottom reached by scrolling the area the bar is linked to,
// and the reset of the bar and its scroll area when shown again.
#include "ui/ScrollbarController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/TestLoop.h"
#include "engine/TestRects.h"

namespace ui {
namespace {

using engine::GameObject;
using engine::Stretch;

// A scroll area with content three times its height and a vertical bar with
// its bottom watch inside it, as list screens have; the area moves as it does
// by default (elastic, with inertia) and the bar is not linked to it.
struct ScrollList {
  explicit ScrollList(engine::TestLoop& loop) {
    loop.engine().ui().SetScreenSize({1080, 1920});
    GameObject& canvas = loop.scene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& view = canvas.CreateChild("Scroll View");
    Stretch(view);
    view.AddComponent<engine::Image>();
    area = &view.AddComponent<engine::ScrollRect>();
    content = &view.CreateChild("Content");
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.offsetMin = {0, -5760};
    content->rect.offsetMax = {0, 0};
    area->content.Set(content);

    barObject = &view.CreateChild("Scrollbar");
    barObject->rect.anchorMin = {1, 0};
    barObject->rect.anchorMax = {1, 1};
    barObject->rect.offsetMin = {-40, 0};
    barObject->rect.offsetMax = {0, 0};
    barObject->AddComponent<engine::Image>();
    bar = &barObject->AddComponent<engine::Scrollbar>();
    watch = &barObject->AddComponent<ScrollbarController>();
    watch->onReachedToBottom.AddListener([this] { ++bottoms; });
  }
  ScrollList(const ScrollList&) = delete;
  ScrollList& operator=(const ScrollList&) = delete;

  engine::ScrollRect* area = nullptr;
  GameObject* content = nullptr;
  GameObject* barObject = nullptr;
  engine::Scrollbar* bar = nullptr;
  ScrollbarController* watch = nullptr;
  int bottoms = 0;
};

// The list with a clamped area without inertia, so values set stay as set.
class ScrollbarControllerTest : public ::testing::Test {
 protected:
  ScrollbarControllerTest() {
    list.area->movementType = engine::MovementType::Clamped;
    list.area->inertia = false;
    loop.Step();
  }

  engine::TestLoop loop;
  ScrollList list{loop};
  engine::ScrollRect* area = list.area;
  GameObject* barObject = list.barObject;
  engine::Scrollbar* bar = list.bar;
  ScrollbarController* watch = list.watch;
  int& bottoms = list.bottoms;
};

TEST_F(ScrollbarControllerTest, EveryChangeAtOrPastTheThresholdReportsTheBottom) {
  struct Case {
    int minimumNumber;
    std::vector<float> values;
    int bottoms;
  };
  const Case cases[] = {
      {0, {0.5f, 0.2f}, 0},
      {0, {0.5f, 0.0f, 0.3f, 0.0f}, 2},  // each arrival at the bottom, not once
      {1, {0.7f, 0.2f, 0.9f}, 3},        // a threshold of 1 takes every change
  };
  for (const Case& c : cases) {
    watch->minimumNumber = c.minimumNumber;
    bar->SetValueWithoutNotify(0.6f);
    bottoms = 0;
    for (float v : c.values)
      bar->SetValue(v);
    EXPECT_EQ(bottoms, c.bottoms) << c.minimumNumber << " " << c.values.size();
  }
}

// The area moves its linked bar without the bar's event; the watch sees those
// changes too: the wheel and a drag past the end each report once, however
// many frames the spring back takes. Content that grows at the end (the next
// page arrived) moves the bar up, so reaching the new end reports again, as
// does moving away and back.
TEST(ScrollbarControllerLinked, ScrollingTheLinkedAreaToItsEndReportsTheBottomOncePerArrival) {
  struct Case {
    const char* how;
    bool wheel;  // else a drag of the content
  };
  for (const Case c : {Case{"wheel", true}, Case{"drag", false}}) {
    engine::TestLoop loop;
    ScrollList list(loop);
    list.area->verticalScrollbar.Set(list.bar);
    GameObject& content = *list.content;
    engine::Scrollbar& bar = *list.bar;
    int& bottoms = list.bottoms;
    loop.Step();
    auto& events = loop.engine().ui().events();
    auto toTheEnd = [&] {
      if (c.wheel) {
        events.Scroll({540, 960}, -200);  // far past the end
      } else {
        events.PointerDown({540, 1800});
        for (float y = 1700; y >= -9000; y -= 200) {
          events.PointerMove({540, y});
          loop.Step();
        }
        events.PointerUp({540, -9000});
      }
      loop.Frames(120);  // the spring back settles
    };

    toTheEnd();
    EXPECT_EQ(bottoms, 1) << c.how;
    EXPECT_FLOAT_EQ(bar.value(), 0) << c.how;

    content.rect.offsetMin.y -= 3000;  // more rows below
    loop.Frames(2);
    EXPECT_GT(bar.value(), 0) << c.how;
    EXPECT_EQ(bottoms, 1) << c.how;
    toTheEnd();
    EXPECT_EQ(bottoms, 2) << c.how;

    events.Scroll({540, 960}, 3);  // up a little
    loop.Frames(5);
    EXPECT_EQ(bottoms, 2) << c.how;
    toTheEnd();
    EXPECT_EQ(bottoms, 3) << c.how;
  }
}

TEST_F(ScrollbarControllerTest, ShowingAgainPutsBarAndAreaBackToTheStart) {
  struct Case {
    int minimumNumber;
    bool resetValueOnEnable;
    float value;  // of the bar and the area after showing again
  };
  const Case cases[] = {
      {0, true, 1.0f},
      {1, true, 0.0f},
      {2, true, 1.0f},
      {0, false, 0.5f},
  };
  for (const Case& c : cases) {
    watch->minimumNumber = c.minimumNumber;
    watch->resetValueOnEnable = c.resetValueOnEnable;
    barObject->SetActive(false);
    bar->SetValueWithoutNotify(0.5f);
    area->SetVerticalNormalizedPosition(0.5f);
    loop.Step();

    barObject->SetActive(true);

    EXPECT_FLOAT_EQ(bar->value(), c.value) << c.minimumNumber << c.resetValueOnEnable;
    EXPECT_NEAR(area->verticalNormalizedPosition(), c.value, 1e-4)
        << c.minimumNumber << c.resetValueOnEnable;
  }
}

TEST_F(ScrollbarControllerTest, ResetMovesTheAreaOnly) {
  area->SetVerticalNormalizedPosition(0.25f);
  bar->SetValueWithoutNotify(0.25f);
  watch->Reset();
  EXPECT_NEAR(area->verticalNormalizedPosition(), 1.0f, 1e-4);
  watch->minimumNumber = 1;
  watch->Reset();
  EXPECT_NEAR(area->verticalNormalizedPosition(), 0.0f, 1e-4);
}

TEST(ScrollbarControllerAlone, WithoutAScrollAreaOnlyTheBarIsReset) {
  engine::TestLoop loop;
  GameObject& object = loop.scene().CreateObject("Scrollbar");
  auto& bar = object.AddComponent<engine::Scrollbar>();
  auto& watch = object.AddComponent<ScrollbarController>();
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);  // shown when created
  watch.Reset();                       // nothing to move
  loop.Step();
}

}  // namespace
}  // namespace ui
