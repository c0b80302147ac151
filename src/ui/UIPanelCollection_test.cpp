// Panel collections: gathering panels from the children, switching by name,
// index and class, the out-of-range warning and the missing-class error.
#include "ui/UIPanelCollection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ClassRegistry.h"
#include "engine/LogCapture.h"
#include "engine/PersistentCall.h"
#include "engine/TestLoop.h"

namespace ui {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts the show and hide calls each tab receives, since the active flag alone can't tell a tab
// that was hidden again from one that was never told.
class TabPanel : public UIPanel {
 public:
  int shows = 0;
  int hides = 0;
  void OnShow() override { ++shows; }
  void OnHide() override { ++hides; }
};
class QuizPanel : public TabPanel {};
// Being a QuizPanel as well, this tab matches a switch by either class, while the plain quiz tab
// matches only one of them.
class ScorePanel : public QuizPanel {};
// Registered by the fixture but added to no object, so a switch to it knows the class name and
// still finds no panel.
class NeverPresentPanel : public UIPanel {};

class UIPanelCollectionTest : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so the scene and the collection
  // already exist and the tab pointers set here are not reset to null.
  UIPanelCollectionTest() {
    engine::ClassRegistry::Register<NeverPresentPanel>("NeverPresentPanel").Base<UIPanel>();
    collection.getPanelsFromChildAutomatically = true;
    intro = &AddTab<TabPanel>("Intro");
    collectionObject.CreateChild("Divider");  // no panel: left out
    quiz = &AddTab<QuizPanel>("Quiz");
    score = &AddTab<ScorePanel>("Score");
    // A panel further down belongs to a child panel, not to the collection.
    score->gameObject().CreateChild("Nested").AddComponent<TabPanel>();
  }

  template <class T>
  T& AddTab(const std::string& name) {
    GameObject& child = collectionObject.CreateChild(name);
    // Every tab starts inactive, so a name returned by Visible comes from a switch and not from
    // the setup.
    child.SetActive(false);
    return child.AddComponent<T>();
  }

  // Names of the active tabs, in order.
  std::vector<std::string> Visible() const {
    std::vector<std::string> names;
    for (const TabPanel* tab : {intro, quiz, score}) {
      // Reads the tab's own flag. The order is fixed here as Intro, Quiz, Score, whatever order
      // collection.panels has.
      if (tab->gameObject().ActiveSelf()) names.push_back(tab->gameObject().name());
    }
    return names;
  }
  std::vector<std::string> PanelNames() const {
    std::vector<std::string> names;
    // An empty handle still yields an entry, so the positions in the result match the indexes that
    // Switch takes.
    for (const auto& ref : collection.panels)
      names.push_back(ref ? ref->gameObject().name() : "(gone)");
    return names;
  }

  // Registered before the collection below is made: a component learns its
  // class when it is added.
  bool registered_ = (UIPanelCollection::RegisterClass(), true);
  // Members are initialised in declaration order: the loop has to come before the object made in
  // its scene, and the object before its component.
  engine::TestLoop loop;
  GameObject& collectionObject = loop.scene().CreateObject("Tabs");
  UIPanelCollection& collection = collectionObject.AddComponent<UIPanelCollection>();
  TabPanel* intro = nullptr;
  TabPanel* quiz = nullptr;
  TabPanel* score = nullptr;
};

TEST_F(UIPanelCollectionTest, GathersTheChildrensPanelsOnceWhenFirstShown) {
  EXPECT_FALSE(collection.isStarted);
  loop.Step();
  EXPECT_TRUE(collection.isStarted);
  EXPECT_THAT(PanelNames(), ElementsAre("Intro", "Quiz", "Score"));

  // Added after the list was gathered: neither another frame nor a switch may pick it up.
  AddTab<TabPanel>("Late");
  loop.Step();
  collection.Switch(0);
  EXPECT_THAT(PanelNames(), ElementsAre("Intro", "Quiz", "Score"));
}

TEST_F(UIPanelCollectionTest, AFirstSwitchBeforeTheFirstFrameGathersToo) {
  // No frame has run yet, so the switch itself must fill the list before index 1 can mean Quiz. It
  // does so without marking the collection as started.
  EXPECT_EQ(collection.Switch(1), quiz);
  EXPECT_THAT(Visible(), ElementsAre("Quiz"));
  EXPECT_FALSE(collection.isStarted);
}

TEST_F(UIPanelCollectionTest, KeepsTheLayoutsListWhenNotGatheringFromChildren) {
  collection.getPanelsFromChildAutomatically = false;
  // Reversed and without Quiz, so a gathered list would show: index 0 is Score here but would be
  // Intro after gathering.
  collection.panels = {engine::ComponentRef<UIPanel>(score), engine::ComponentRef<UIPanel>(intro)};
  loop.Step();
  EXPECT_THAT(PanelNames(), ElementsAre("Score", "Intro"));
  EXPECT_EQ(collection.Switch(0), score);
}

TEST_F(UIPanelCollectionTest, SwitchByIndexShowsOnePanelAndHidesTheOthers) {
  loop.Step();
  EXPECT_EQ(collection.Switch(2), score);
  EXPECT_THAT(Visible(), ElementsAre("Score"));
  EXPECT_EQ(score->shows, 1);
  EXPECT_EQ(intro->hides, 1);  // hidden panels are told too
}

TEST_F(UIPanelCollectionTest, SwitchOutsideTheListWarnsAndLeavesAllHidden) {
  loop.Step();
  // Gives the first pass a visible panel, which proves that a failed switch hides what was shown
  // before.
  collection.Switch(0);
  // Three panels make 0 to 2 valid; 3 is the first index past the end and -1 the first below it.
  for (int index : {5, 3, -1}) {
    // A new capture for each index keeps the expected count at one per failed switch.
    engine::LogCapture log;
    EXPECT_EQ(collection.Switch(index), nullptr) << index;
    EXPECT_THAT(Visible(), IsEmpty()) << index;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Given index was out of the range."), 1);
  }
}

TEST_F(UIPanelCollectionTest, SwitchByNameShowsThePanelsOfThatName) {
  loop.Step();
  collection.Switch(0);
  collection.Switch("Score");
  EXPECT_THAT(Visible(), ElementsAre("Score"));
  // An unknown name is no error: the visible panel is hidden and nothing takes its place.
  collection.Switch("Nothing");
  EXPECT_THAT(Visible(), IsEmpty());
}

TEST_F(UIPanelCollectionTest, SwitchByClassShowsSubclassesTooAndReturnsTheLast) {
  loop.Step();
  // Both Quiz and Score are QuizPanels, so both are shown, and the reference returned is to the
  // later one in the list.
  QuizPanel& shown = collection.Switch<QuizPanel>();
  EXPECT_EQ(&shown, score);
  EXPECT_THAT(Visible(), ElementsAre("Quiz", "Score"));

  EXPECT_EQ(&collection.Switch<ScorePanel>(), score);
  EXPECT_THAT(Visible(), ElementsAre("Score"));
}

TEST_F(UIPanelCollectionTest, SwitchByAMissingClassFailsWithAllPanelsHidden) {
  loop.Step();
  collection.Switch(1);
  // Caught by hand instead of with EXPECT_THROW so that the message can be compared; FAIL covers
  // the case where nothing is thrown.
  try {
    collection.Switch<NeverPresentPanel>();
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Panel 'NeverPresentPanel' couldn't found.");
  }
  // Quiz was visible before the call, so the hiding is done even though the call ends in an
  // exception.
  EXPECT_THAT(Visible(), IsEmpty());
}

TEST_F(UIPanelCollectionTest, TypedSwitchByIndexIsNoneForAnotherClass) {
  loop.Step();
  EXPECT_EQ(collection.Switch<ScorePanel>(2), score);
  // Index 1 is Quiz, which is not a ScorePanel, so the result is null although the index is valid.
  EXPECT_EQ(collection.Switch<ScorePanel>(1), nullptr);
  EXPECT_THAT(Visible(), ElementsAre("Quiz"));  // the switch itself happened
}

TEST_F(UIPanelCollectionTest, LayoutBindingSwitchesByIndexOrByName) {
  loop.Step();
  // Builds the call from an object, a class name and a method name, as a layout does; the kind of
  // the argument, number or string, decides which Switch runs.
  auto bind = [&](engine::MessageArgument argument) {
    engine::PersistentCall call;
    call.target.Set(&collectionObject);
    call.className = "UIPanelCollection";
    call.method = "Switch";
    call.argument = std::move(argument);
    call.Invoke();
  };
  bind(1);
  EXPECT_THAT(Visible(), ElementsAre("Quiz"));
  bind(std::string("Intro"));
  EXPECT_THAT(Visible(), ElementsAre("Intro"));
}

}  // namespace
}  // namespace ui
