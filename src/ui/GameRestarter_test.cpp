// The restart message: what it says, and that its button takes the confirmed
// exit (the records are told to get ready first on a phone).

#include "ui/GameRestarter.h"

#include <gtest/gtest.h>

#include "core/QuitPreparation.h"
#include "core/Singleton.h"
#include "engine/ClassRegistry.h"
#include "ui/OverlayTest.h"

namespace ui {
namespace {

// Stands in for the records controller: ready once told to quit.
class SampleRecords : public core::Singleton<SampleRecords>, public core::QuitPreparation {
 public:
  int quitMessages = 0;
  void ApplicationQuit() { ++quitMessages; }
  bool IsReadyToQuit() const override { return quitMessages > 0; }
};

class GameRestarterTest : public OverlayTest {
 protected:
  GameRestarterTest() {
    engine::ClassRegistry::Register<SampleRecords>("SampleRecords")
        .Method("ApplicationQuit", &SampleRecords::ApplicationQuit);
    records = &loop.scene().CreateObject("Database").AddComponent<SampleRecords>();
  }

  SampleRecords* records = nullptr;
};

TEST_F(GameRestarterTest, ShowsTheRestartMessage) {
  GameRestarter::Restart<SampleRecords>();
  loop.Step();
  ASSERT_NE(loop.scene().Find("GameRestarter"), nullptr);
  auto boxes = Open<PopupPanel>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0]->gameObject().ActiveInHierarchy());
  EXPECT_EQ(boxes[0]->title->text, "<BILGI>");
  EXPECT_EQ(boxes[0]->body->text, "Lütfen devam etmek için uygulamayı yeniden başlatın.");
  EXPECT_EQ(Labels(*boxes[0]), std::vector<std::string>{"Tamam"});
  RunFor(1);
  EXPECT_FALSE(loop.engine().QuitRequested());  // only the button quits
}

struct QuitCase {
  const char* name;
  bool desktop;
  int quitMessages;  // what the records got
  bool quitAtOnce;
};

class GameRestarterQuitTest : public GameRestarterTest,
                              public ::testing::WithParamInterface<QuitCase> {};

TEST_P(GameRestarterQuitTest, ButtonTakesTheConfirmedExit) {
  screen.desktop = GetParam().desktop;
  GameRestarter::Restart<SampleRecords>();
  loop.Step();
  Tap(ButtonOf(*Open<PopupPanel>().front(), "Tamam"));
  EXPECT_EQ(records->quitMessages, GetParam().quitMessages);
  EXPECT_EQ(loop.engine().QuitRequested(), GetParam().quitAtOnce);
  RunFor(0.3);
  EXPECT_TRUE(loop.engine().QuitRequested());
  EXPECT_TRUE(Open<PopupPanel>().empty());
}

INSTANTIATE_TEST_SUITE_P(Platforms, GameRestarterQuitTest,
                         ::testing::Values(QuitCase{"phone", false, 1, false},
                                           QuitCase{"desktop", true, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui
