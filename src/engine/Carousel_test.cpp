/*
 * Exercises a Carousel in a small UI tree that is stepped frame by frame. The fixture records each
 * reported page in `changes`, and the tests read the result from the offsets of the pages and the
 * content. Those are reference pixels, while pointer positions are screen pixels, half as large
 * here. Swipe calls the drag handlers directly; the button test sends pointer events through the
 * UI instead. Glides need frames to finish, so tests of a resting position step the loop first or
 * jump.
 */
#include "engine/Carousel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/TemplateLoader.h"
#include "engine/TestLoop.h"
#include "engine/TestRects.h"
#include "engine/ToolkitClasses.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A carousel filling a frame of 1000 x 600 reference pixels at (40, 100) on
// a canvas drawn at half size (screen x 20..520, y 50..350), with three pages
// and an inactive child that is no page.
class CarouselTest : public ::testing::Test {
 protected:
  CarouselTest() {
    // 540 of 1080 reference pixels across gives the scale of one half that the screen positions
    // below count on.
    loop.engine().ui().SetScreenSize({540, 960});
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    Place(frame, 40, 100, 1000, 600);
    // Stretched over the frame, so a test can resize the carousel by changing the frame alone.
    carouselObject.rect.anchorMin = {0, 0};
    carouselObject.rect.anchorMax = {1, 1};
    carouselObject.rect.offsetMin = carouselObject.rect.offsetMax = {0, 0};
    carouselObject.AddComponent<Image>();
    for (const char* name : {"first", "hidden", "second", "third"}) {
      GameObject& page = content.CreateChild(name);
      page.AddComponent<Image>();
      if (std::string(name) == "hidden") page.SetActive(false);
    }
    carousel.content.Set(&content);
    carousel.onPageChanged.AddListener([this](int page) { changes.push_back(page); });
    // One frame lets the carousel measure itself and lay out its pages, whose offsets the tests
    // read straight away.
    loop.Step();
  }

  GameObject& Page(const char* name) { return *content.Find(name); }
  // The content's left edge from the carousel's, reference pixels.
  float ContentX() const { return content.rect.offsetMin.x; }

  // Drags by `distance` reference pixels (negative: to the left) over
  // `frames` frames, holds still for `holdFrames`, then lets go.
  void Swipe(float distance, int frames, int holdFrames = 0) {
    PointerEvent event;
    event.position = event.pressPosition = {270, 200};
    carousel.OnBeginDrag(event);
    for (int i = 1; i <= frames; ++i) {
      // The 0.5 turns reference pixels into screen pixels: a distance of -250 moves the pointer
      // from 270 to 145.
      event.position.x = 270 + distance * 0.5f * static_cast<float>(i) / static_cast<float>(frames);
      carousel.OnDrag(event);
      // A frame after each move gives the samples different times, without which no speed could be
      // worked out.
      loop.Step();
    }
    // No OnDrag is sent while holding, so the last sample ages and the release speed drops to 0.
    loop.Frames(holdFrames);
    carousel.OnEndDrag(event);
  }

  TestLoop loop;
  // Members are initialised in the order declared, before the constructor's body, so each parent
  // must stand above its children.
  GameObject& canvas = loop.scene().CreateObject("canvas");
  GameObject& frame = canvas.CreateChild("frame");
  GameObject& carouselObject = frame.CreateChild("carousel");
  GameObject& content = carouselObject.CreateChild("content");
  Carousel& carousel = carouselObject.AddComponent<Carousel>();
  std::vector<int> changes;
};

TEST_F(CarouselTest, PagesAreLaidOutSideBySideAtTheCarouselsWidth) {
  EXPECT_EQ(carousel.pageCount(), 3);
  const char* names[] = {"first", "second", "third"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    const RectTransform& rect = Page(names[i]).rect;
    EXPECT_EQ(rect.anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(rect.anchorMax, (Vector2{0, 1}));
    // The inactive child takes no slot: "second" starts at 1000 although it is the third child.
    EXPECT_EQ(rect.offsetMin, (Vector2{1000.0f * i, 0}));
    EXPECT_EQ(rect.offsetMax, (Vector2{1000.0f * (i + 1), 0}));
  }
  loop.Step();
  // One page width of 1000 is 500 on screen, which puts this page at 20 + 500 = 520.
  const auto second = loop.engine().ui().ScreenRect(Page("second"));
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(*second, (Rect{520, 50, 500, 300}));  // just right of the carousel
}

TEST_F(CarouselTest, NavigationClampsOrWrapsAround) {
  struct Step {
    const char* op;
    int argument;
  };
  // With three pages, going to 5 gives 2 either way, while -1 gives 0 when clamped and 2 when
  // wrapping.
  const Step steps[] = {{"next", 0}, {"next", 0}, {"next", 0}, {"previous", 0},
                        {"go", 5},   {"go", -1},  {"go", 0},   {"previous", 0}};
  const struct {
    bool wrap;
    std::vector<int> pages;
  } cases[] = {{false, {1, 2, 2, 1, 2, 0, 0, 0}}, {true, {1, 2, 0, 2, 2, 2, 0, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wrap);
    // Jumping back may itself report a change, so `changes` is cleared only after it.
    carousel.GoToPage(0, false);
    carousel.wrapAround = c.wrap;
    changes.clear();
    std::vector<int> pages;
    for (const Step& step : steps) {
      if (std::string(step.op) == "next") carousel.NextPage();
      if (std::string(step.op) == "previous") carousel.PreviousPage();
      if (std::string(step.op) == "go") carousel.GoToPage(step.argument);
      // No frame is stepped in between: currentPage follows at once and does not wait for the
      // glide.
      pages.push_back(carousel.currentPage());
    }
    EXPECT_THAT(pages, ElementsAreArray(c.pages));
    // Reported once per change, never for staying put.
    std::vector<int> expected;
    // Each run starts on page 0, so a first step that stays there must not be expected as a
    // change.
    int last = 0;
    for (int page : c.pages) {
      if (page != last) expected.push_back(page);
      last = page;
    }
    EXPECT_THAT(changes, ElementsAreArray(expected));
  }
}

TEST_F(CarouselTest, GoingToAPageGlidesThereOrJumps) {
  carousel.GoToPage(2);
  EXPECT_EQ(carousel.currentPage(), 2);
  float previous = ContentX();
  for (int i = 0; i < 14; ++i) {  // just short of a quarter second
    loop.Step();
    // Going to a later page moves the content left, so its offset has to fall in every frame of
    // the glide.
    EXPECT_LT(ContentX(), previous);
    previous = ContentX();
  }
  EXPECT_GT(ContentX(), -2000);
  // These frames take the glide past its full time, where progress is capped at 1 and the content
  // rests at -2 * 1000.
  loop.Frames(2);
  EXPECT_FLOAT_EQ(ContentX(), -2000);
  carousel.GoToPage(0, false);
  EXPECT_FLOAT_EQ(ContentX(), 0);
}

// At width 1000 a slow swipe must pass 200 to turn the page. A flick needs more than 30 at over
// 1000 per second. The drag to the right is far enough, but page -1 is clamped to 0.
TEST_F(CarouselTest, ASwipeTurnsThePageOnlyWhenFarOrFastEnough) {
  const struct {
    const char* name;
    float distance;  // reference pixels, negative: to the left
    int frames;
    int holdFrames;
    int page;
  } cases[] = {
      {"slow, a seventh of the width", -150, 30, 0, 0},
      {"slow, a quarter of the width", -250, 30, 0, 1},
      {"slow, to the right of the first page", 400, 30, 0, 0},
      {"quick flick", -60, 3, 0, 1},
      {"quick, then held still", -60, 3, 12, 0},
      {"flick too short to count", -20, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Jumping ends what is left of the previous case's glide and starts each one from the first
    // page.
    carousel.GoToPage(0, false);
    Swipe(c.distance, c.frames, c.holdFrames);
    EXPECT_EQ(carousel.currentPage(), c.page);
    // Long enough for the glide to end, whether it went to a new page or back to the old one.
    loop.Frames(20);
    EXPECT_FLOAT_EQ(ContentX(), -1000.0f * c.page);
  }
}

TEST_F(CarouselTest, PullingPastTheFirstPageMeetsResistance) {
  PointerEvent event;
  event.position = event.pressPosition = {270, 200};
  carousel.OnBeginDrag(event);
  event.position.x += 200;  // 400 reference pixels to the right
  carousel.OnDrag(event);
  EXPECT_GT(ContentX(), 0);
  // Without resistance the content would follow to 400. The bound leaves the exact curve open.
  EXPECT_LT(ContentX(), 300);
}

TEST_F(CarouselTest, WidthsAreTakenAgainWhenItBecomesActive) {
  carousel.GoToPage(1, false);
  carouselObject.SetActive(false);
  frame.rect.offsetMax.x -= 200;  // the frame is now 800 wide
  loop.Step();
  changes.clear();
  // Checked without stepping a frame: becoming active must measure and lay out the pages by
  // itself.
  carouselObject.SetActive(true);
  EXPECT_EQ(Page("third").rect.offsetMin.x, 1600);
  EXPECT_EQ(Page("third").rect.offsetMax.x, 2400);
  // Page 1 at the new width of 800. The page is the same, so no change is reported either.
  EXPECT_FLOAT_EQ(ContentX(), -800);
  EXPECT_EQ(carousel.currentPage(), 1);
  EXPECT_THAT(changes, IsEmpty());

  // A change while active is picked up in the next frame.
  frame.rect.offsetMax.x += 100;
  loop.Step();
  loop.Step();
  // 800 + 100 makes each page 900 wide, and the carousel stays on page 1.
  EXPECT_EQ(Page("second").rect.offsetMin.x, 900);
  EXPECT_FLOAT_EQ(ContentX(), -900);
}

TEST_F(CarouselTest, PagesComingAndGoingAreLaidOutAgain) {
  carousel.GoToPage(2, false);
  Page("third").SetActive(false);
  loop.Step();
  EXPECT_EQ(carousel.pageCount(), 2);
  EXPECT_EQ(carousel.currentPage(), 1);
  // The jump reported 2; losing the last page then clamps the current one to 1, which is reported
  // too.
  EXPECT_THAT(changes, ElementsAre(2, 1));
  Page("hidden").SetActive(true);
  loop.Step();
  // Slots follow the order of the children, so "hidden" takes the second and moves "second" on to
  // 2 * 1000.
  EXPECT_EQ(Page("second").rect.offsetMin.x, 2000);
}

TEST_F(CarouselTest, DraggingOverAButtonTurnsThePageWithoutClickingIt) {
  int clicks = 0;
  Page("first").AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  auto& events = loop.engine().ui().events();
  // A plain press and release comes first, to show that the button does get clicks at this point.
  events.PointerDown({400, 200});
  events.PointerUp({400, 200});
  loop.Step();
  EXPECT_EQ(clicks, 1);

  events.PointerDown({400, 200});
  loop.Step();
  events.PointerMove({390, 200});  // the drag threshold
  loop.Step();
  for (float x = 350; x >= 250; x -= 50) {
    events.PointerMove({x, 200});
    loop.Step();
  }
  // From 390 or 400 down to 250 is at least 280 reference pixels, more than the 200 that turn a
  // page.
  events.PointerUp({250, 200});
  loop.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(carousel.currentPage(), 1);
  loop.Frames(20);
  EXPECT_FLOAT_EQ(ContentX(), -1000);
}

TEST(CarouselTemplateTest, TemplatesSetTheCarousel) {
  // Templates name their component classes, so these must be registered before Instantiate looks
  // them up.
  RegisterToolkitClasses();
  TestLoop loop;
  GameObject& slider = TemplateLoader::Instantiate(loop.scene(), nlohmann::json::parse(R"({
    "name": "Slider",
    "components": [{"class": "Carousel", "fields": {
        "content": "Pages", "wrapAround": true, "onPageChanged": []}}],
    "children": [{"name": "Pages"}]
  })"),
                                                   nullptr);
  const auto& carousel = *slider.GetComponent<Carousel>();
  // The reference names a child that stands after the components in the template, and must still
  // end up at that child.
  EXPECT_EQ(carousel.content.get(), slider.Find("Pages"));
  EXPECT_TRUE(carousel.wrapAround);
}

}  // namespace
}  // namespace engine
