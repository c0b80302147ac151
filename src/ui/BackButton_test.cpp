// The back control: the back key submits the visible screen's back button, so
// the layout's binding runs first and the installed back action after it; a
// screen without an action runs the binding only; hidden screens stay out.
#include "ui/BackButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ClassRegistry.h"
#include "engine/TemplateLoader.h"
#include "engine/TestLoop.h"
#include "engine/ToolkitClasses.h"

namespace ui {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string>* journal = nullptr;

// The target of the layout's bindings.
class Recorder : public engine::Component {
 public:
  void Note(std::string what) { journal->push_back(what); }
};

// A screen whose back control is bound in the layout to Recorder.Note(<name>).
nlohmann::json ScreenLayout(const std::string& name) {
  return nlohmann::json::parse(R"({ "name": ")" + name + R"(",
      "components": [ { "class": "TestRecorder" } ],
      "children": [ { "name": "Back",
          "components": [ { "class": "Image" },
                          { "class": "Button", "fields": { "onClick": [
                              { "target": "..", "class": "TestRecorder", "method": "Note",
                                "argument": ")" +
                               name + R"( layout" } ] } },
                          { "class": "BackButton" } ] } ] })");
}

class BackButtonTest : public ::testing::Test {
 protected:
  BackButtonTest() {
    engine::RegisterToolkitClasses();
    BackButton::RegisterClass();
    engine::ClassRegistry::Register<Recorder>("TestRecorder").Method("Note", &Recorder::Note);
    journal = &notes;
  }
  ~BackButtonTest() override { journal = nullptr; }

  BackButton& MakeScreen(const std::string& name) {
    GameObject& screen =
        engine::TemplateLoader::Instantiate(loop.scene(), ScreenLayout(name), &root);
    return *screen.Find("Back")->GetComponent<BackButton>();
  }
  void PressBackKey() {
    loop.engine().ui().events().BackKey();
    loop.Step();
  }

  engine::TestLoop loop;
  GameObject& root = loop.scene().CreateObject("Canvas");
  std::vector<std::string> notes;
};

TEST_F(BackButtonTest, BackKeyRunsTheLayoutBindingThenTheInstalledAction) {
  BackButton& back = MakeScreen("Menu");
  back.SetClickAction([] { journal->push_back("Menu action"); });
  loop.Step();

  PressBackKey();
  EXPECT_THAT(notes, ElementsAre("Menu layout", "Menu action"));
  loop.Frames(3);  // the key counts in its own frame only
  EXPECT_THAT(notes, ElementsAre("Menu layout", "Menu action"));
}

TEST_F(BackButtonTest, WithoutAnActionOnlyTheLayoutBindingRuns) {
  MakeScreen("Tests");
  PressBackKey();  // also the first frame: the handler is added before Update
  EXPECT_THAT(notes, ElementsAre("Tests layout"));
}

TEST_F(BackButtonTest, ANewActionReplacesTheOldOneAndAnEmptyOneRemovesIt) {
  BackButton& back = MakeScreen("Cards");
  back.SetClickAction([] { journal->push_back("first"); });
  back.SetClickAction([] { journal->push_back("second"); });
  PressBackKey();
  back.SetClickAction({});
  PressBackKey();
  EXPECT_THAT(notes, ElementsAre("Cards layout", "second", "Cards layout"));
}

TEST_F(BackButtonTest, OnlyTheVisibleScreensControlAnswers) {
  BackButton& menu = MakeScreen("Menu");
  BackButton& tests = MakeScreen("Tests");
  menu.SetClickAction([] { journal->push_back("Menu action"); });
  tests.SetClickAction([] { journal->push_back("Tests action"); });
  menu.gameObject().parent()->SetActive(false);
  loop.Step();

  EXPECT_EQ(BackButton::GetActive(), &tests);
  PressBackKey();
  EXPECT_THAT(notes, ElementsAre("Tests layout", "Tests action"));

  tests.gameObject().parent()->SetActive(false);
  EXPECT_EQ(BackButton::GetActive(), nullptr);
}

TEST_F(BackButtonTest, ClickSubmitsLikeATap) {
  BackButton& back = MakeScreen("Notes");
  back.SetClickAction([] { journal->push_back("Notes action"); });
  loop.Step();
  back.Click();
  EXPECT_THAT(notes, ElementsAre("Notes layout", "Notes action"));
}

TEST_F(BackButtonTest, AnActionThatLeavesTheScreenRunsOnce) {
  BackButton& menu = MakeScreen("Menu");
  BackButton& tests = MakeScreen("Tests");
  menu.gameObject().parent()->SetActive(false);
  // Back from the tests goes to the menu, whose own control must not take the
  // same key press.
  tests.SetClickAction([&] {
    tests.gameObject().parent()->SetActive(false);
    menu.gameObject().parent()->SetActive(true);
  });
  menu.SetClickAction([] { journal->push_back("Menu action"); });
  loop.Step();
  PressBackKey();
  EXPECT_THAT(notes, ElementsAre("Tests layout"));
  loop.Step();
  EXPECT_THAT(notes, ElementsAre("Tests layout"));
}

}  // namespace
}  // namespace ui
