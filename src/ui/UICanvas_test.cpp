// Screens and their one-level history: what showing and hiding does to the
// other screens, to lastCanvas and to the order of the screens' notices.
#include "ui/UICanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TestLoop.h"
#include "ui/UIController.h"

namespace ui {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;

// A screen that writes its OnShow, OnHide and events into a shared journal.
class JournalCanvas : public UICanvas {
 public:
  // Null until Watch is called. OnShow and OnHide use it without a check, so Watch must run before
  // the screen is shown or hidden.
  std::vector<std::string>* journal = nullptr;

  void Watch(std::vector<std::string>& into) {
    journal = &into;
    const std::string name = gameObject().name();
    onCanvasShow.AddListener([this, name] { journal->push_back(name + " shown"); });
    onCanvasHide.AddListener([this, name] { journal->push_back(name + " hidden"); });
  }
  void OnShow() override { journal->push_back(gameObject().name() + ".OnShow"); }
  void OnHide() override { journal->push_back(gameObject().name() + ".OnHide"); }
};

class UICanvasTest : public ::testing::Test {
 protected:
  UICanvasTest() {
    // Inactive: the controller registers itself but does not show the splash.
    GameObject& holder = loop.scene().CreateObject("UIController");
    holder.SetActive(false);
    controller = &holder.AddComponent<UIController>();
  }

  // Makes a hidden screen under the root. Registering it matters as much as creating it:
  // SilentShow reaches the other screens through the registry alone.
  JournalCanvas& MakeScreen(const std::string& name, UICanvasType type) {
    GameObject& object = root.CreateChild(name);
    object.SetActive(false);
    auto& screen = object.AddComponent<JournalCanvas>();
    screen.type = type;
    screen.Watch(journal);
    // The registry is static and outlives each test, so a name used again, such as Menu, replaces
    // the entry of the earlier test.
    UICanvas::Register(name, screen);
    return screen;
  }

  // Declared before root, whose initializer already uses it.
  engine::TestLoop loop;
  GameObject& root = loop.scene().CreateObject("Canvas");
  UIController* controller = nullptr;
  std::vector<std::string> journal;
};

TEST_F(UICanvasTest, ShowingAScreenHidesTheVisibleOneFirstAndRemembersIt) {
  JournalCanvas& menu = MakeScreen("Menu", UICanvasType::MainMenu);
  JournalCanvas& tests = MakeScreen("Tests", UICanvasType::Tests);
  menu.Show();
  // Drops what showing Menu wrote, so the journal holds only the effects of the next call.
  journal.clear();

  tests.Show();

  EXPECT_FALSE(menu.gameObject().ActiveSelf());
  EXPECT_TRUE(tests.gameObject().ActiveSelf());
  // Menu was active when the loop in SilentShow hid it, so Hide stored it here.
  EXPECT_EQ(controller->lastCanvas.get(), &menu);
  EXPECT_EQ(UICanvas::activeCanvas(), &tests);
  // The hidden screens also get their notice; only the visible one had OnHide.
  EXPECT_THAT(journal, ElementsAre("Menu hidden", "Menu.OnHide", "Tests shown", "Tests.OnShow"));
}

TEST_F(UICanvasTest, HidingAHiddenScreenRaisesItsEventOnly) {
  JournalCanvas& menu = MakeScreen("Menu", UICanvasType::MainMenu);
  JournalCanvas& tests = MakeScreen("Tests", UICanvasType::Tests);
  menu.Show();
  journal.clear();

  tests.Hide();

  EXPECT_THAT(journal, ElementsAre("Tests hidden"));
  // Showing Menu hid Tests while Tests was still inactive, and the explicit Hide found it inactive
  // again, so neither call stored a last screen.
  EXPECT_EQ(controller->lastCanvas.get(), nullptr);
  EXPECT_TRUE(menu.gameObject().ActiveSelf());
}

TEST_F(UICanvasTest, ShowLastCanvasTwiceSwitchesBetweenTheSameTwoScreens) {
  JournalCanvas& menu = MakeScreen("Menu", UICanvasType::MainMenu);
  JournalCanvas& tests = MakeScreen("Tests", UICanvasType::Tests);
  // Never shown, yet Hide runs on it at every switch; it must not become lastCanvas.
  MakeScreen("Cards", UICanvasType::FlashCards);
  menu.Show();
  tests.Show();

  // lastCanvas is Menu at this point. Showing Menu hides Tests, and that stores Tests as
  // lastCanvas, which is why the second call goes back the other way.
  controller->ShowLastCanvas();
  EXPECT_TRUE(menu.gameObject().ActiveSelf());
  EXPECT_FALSE(tests.gameObject().ActiveSelf());
  EXPECT_EQ(controller->lastCanvas.get(), &tests);

  controller->ShowLastCanvas();
  EXPECT_TRUE(tests.gameObject().ActiveSelf());
  EXPECT_FALSE(menu.gameObject().ActiveSelf());
  EXPECT_EQ(controller->lastCanvas.get(), &menu);
}

TEST_F(UICanvasTest, SilentShowSkipsOnShowAndLeavesScreensOfTheSameTypeAlone) {
  JournalCanvas& first = MakeScreen("Lessons", UICanvasType::LessonNotes);
  // Another name but the same type, so the loop in SilentShow passes over the first screen.
  JournalCanvas& second = MakeScreen("LessonsAgain", UICanvasType::LessonNotes);
  first.Show();
  journal.clear();

  second.SilentShow();

  EXPECT_TRUE(first.gameObject().ActiveSelf());
  EXPECT_TRUE(second.gameObject().ActiveSelf());
  // There is no "Lessons hidden", as Hide was not called on the first screen, and no
  // "LessonsAgain.OnShow", as only Show adds that step.
  EXPECT_THAT(journal, ElementsAre("LessonsAgain shown"));
}

}  // namespace
}  // namespace ui
