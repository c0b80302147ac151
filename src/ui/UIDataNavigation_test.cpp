// The wrap-around pager: steps at both ends, the position text, the reset,
// and the layout's arrow bindings.
#include "ui/UIDataNavigation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/PersistentCall.h"
#include "engine/TestLoop.h"
#include "engine/Text.h"

namespace ui {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Direction = UIDataNavigation::Direction;

// Three pages; records which ones it was asked to show.
class Pages : public engine::Component, public INavigatable {
 public:
  // Not a constant, so that a test can change the total under a living pager.
  int count = 3;
  std::vector<int> shown;
  void NavigateTo(int index) override { shown.push_back(index); }
  int GetElementCount() override { return count; }
};

// Builds a pager, its handler and its label in a scene of their own. Members are constructed in
// declaration order, and the order below matters.
class UIDataNavigationTest : public ::testing::Test {
 protected:
  // Before any object: a component takes its class when it is added.
  static void SetUpTestSuite() { UIDataNavigation::RegisterClass(); }
  // The body runs after all members are built, so the label exists here although it is declared
  // after the pager.
  UIDataNavigationTest() { pager.questionNumber.Set(&label); }

  engine::TestLoop loop;
  GameObject& object = loop.scene().CreateObject("Pager");
  // Must stay above the pager, whose Awake looks for the handler only once.
  Pages& pages = object.AddComponent<Pages>();
  UIDataNavigation& pager = object.AddComponent<UIDataNavigation>();
  engine::Text& label = object.CreateChild("Number").AddComponent<engine::Text>();
};

TEST_F(UIDataNavigationTest, StepsWrapAroundAtBothEnds) {
  struct Case {
    int from;
    Direction direction;
    int index;
    const char* text;
  };
  const Case cases[] = {
      {2, Direction::Forward, 0, "1 / 3"},   // past the last: the first
      {0, Direction::Backward, 2, "3 / 3"},  // before the first: the last
      {0, Direction::Forward, 1, "2 / 3"},
      {2, Direction::Backward, 1, "2 / 3"},
  };
  for (const Case& c : cases) {
    // Setting the start directly and clearing the record makes each case independent of the one
    // before it.
    pager.currentIndex = c.from;
    pages.shown.clear();
    pager.Navigate(c.direction);
    EXPECT_EQ(pager.currentIndex, c.index) << c.from;
    EXPECT_THAT(pages.shown, ElementsAre(c.index)) << c.from;
    EXPECT_EQ(label.text, c.text) << c.from;
  }
}

TEST_F(UIDataNavigationTest, TakesTheNavigatableOfItsOwnObjectWhenCreated) {
  EXPECT_EQ(pager.navigationHandler(), &pages);
  pager.GoForward();
  pager.GoForward();
  pager.GoForward();
  // From 0, three steps forward give 1, 2 and, past the last, 0; the step back then wraps to 2.
  EXPECT_THAT(pages.shown, ElementsAre(1, 2, 0));
  pager.GoBackward();
  EXPECT_THAT(pages.shown, ElementsAre(1, 2, 0, 2));
}

TEST_F(UIDataNavigationTest, ResetIndexWritesTheFirstNumberWithoutNavigating) {
  pager.currentIndex = 2;
  // Changed after the pager was created: the text must show 5, which proves that the count is read
  // afresh and not kept.
  pages.count = 5;
  pager.ResetIndex();
  EXPECT_EQ(pager.currentIndex, 0);
  EXPECT_EQ(label.text, "1 / 5");
  EXPECT_THAT(pages.shown, IsEmpty());
}

TEST_F(UIDataNavigationTest, LayoutArrowsCallTheBoundMethods) {
  // Goes through the class and method names as a layout does, so it also covers the strings given
  // to RegisterClass.
  auto press = [&](const char* method) {
    engine::PersistentCall call;
    call.target.Set(&object);
    call.className = "UIDataNavigation";
    call.method = method;
    call.Invoke();
  };
  // The index starts at 0, so the first press back already wraps to the last page.
  press("GoBackward");
  EXPECT_EQ(label.text, "3 / 3");
  press("GoForward");
  EXPECT_EQ(label.text, "1 / 3");
  press("GoForward");
  press("ResetIndex");
  EXPECT_EQ(label.text, "1 / 3");
  // Four presses but three pages: the reset changes the number without telling the handler.
  EXPECT_THAT(pages.shown, ElementsAre(2, 0, 1));
}

TEST(UIDataNavigationWithoutHandler, NavigatingIsALayoutFault) {
  engine::TestLoop loop;
  // No handler is added, so Awake finds nothing: the accessor reports that as null, while stepping
  // throws.
  auto& pager = loop.scene().CreateObject("Pager").AddComponent<UIDataNavigation>();
  EXPECT_EQ(pager.navigationHandler(), nullptr);
  EXPECT_THROW(pager.GoForward(), std::logic_error);
}

}  // namespace
}  // namespace ui
