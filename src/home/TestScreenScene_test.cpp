// The test screen in the app's real scene: its classes and layout are known
// to the app, it opens over the main menu in the build's theme colour, and
// back from a notification test returns to the main menu.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/Color.h"
#include "engine/Image.h"
#include "home/SceneTest.h"
#include "tests/TestScreenCanvas.h"
#include "tests/TestScreenPanel.h"

namespace home {
namespace {

class TestScreenSceneTest
    : public SceneTest,
      public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(TestScreenSceneTest, OpensOverTheMainMenuInTheThemeColourAndBackReturns) {
  const auto [theme, mainColor] = GetParam();
  StoreGameData(true);
  BuildScene(theme);
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return ActiveScreen() == "MainMenuCanvas"; }));

  auto unit = std::make_shared<storage::TestUnit>();
  unit->name = "Bildirim Testi";
  auto question = std::make_shared<storage::Question>();
  question->question = "2 + 2 kaçtır?";
  question->answers = {{storage::QuestionAnswer::A, "3"}, {storage::QuestionAnswer::B, "4"}};
  question->correctAnswer = storage::QuestionAnswer::B;
  unit->questions.push_back(question);
  auto& screen = ui::UICanvas::Find<tests::TestScreenCanvas>();
  screen.Show(unit, true);
  RunFor(0.1);
  EXPECT_EQ(ActiveScreen(), "TestScreenCanvas");
  EXPECT_EQ(screen.testScreenPanel->question->text, "2 + 2 kaçtır?");
  for (const char* themed : {"Header", "Panel/Navigation/Next"}) {
    SCOPED_TRACE(themed);
    EXPECT_EQ(screen.gameObject().Find(themed)->GetComponent<engine::Image>()->color,
              *engine::Color::FromHex(mainColor));
  }

  loop.engine().ui().events().BackKey();
  RunFor(0.1);
  EXPECT_EQ(ActiveScreen(), "MainMenuCanvas");
}

INSTANTIATE_TEST_SUITE_P(Themes, TestScreenSceneTest,
                         ::testing::Values(std::pair{"YKS", "#1E63B5"},
                                           std::pair{"KPSS", "#C0392B"},
                                           std::pair{"YDS", "#00897B"}));

}  // namespace
}  // namespace home
