// The desktop's short notices on the real layout template: where a notice
// goes, that taps pass through it, that it goes after about 2 seconds, that a
// new one replaces it, and that without a scene to draw in the text is logged.

#include "ui/SceneToaster.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "platform/RecordingToaster.h"
#include "ui/OverlayTest.h"
#include "ui/ToastNotice.h"

namespace ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneToasterTest : public OverlayTest {
 protected:
  SceneToasterTest() { ToastNotice::RegisterClass(); }

  // The texts of the notices that are up.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (ToastNotice* notice : Open<ToastNotice>())
      texts.push_back(notice->body->text);
    return texts;
  }

  SceneToaster toaster;
};

TEST_F(SceneToasterTest, NoticeSitsLowOnTheOverlayLayerAndLetsTapsThrough) {
  toaster.Show("Test kaydedildi.");
  loop.Step();
  ASSERT_THAT(Shown(), ElementsAre("Test kaydedildi."));
  ToastNotice& notice = *Open<ToastNotice>().front();
  EXPECT_EQ(notice.gameObject().parent(), important);
  const auto rect = loop.engine().ui().ScreenRect(notice.gameObject());
  ASSERT_TRUE(rect.has_value());
  EXPECT_GT(rect->y, 1920 * 0.7);  // in the lower part of the screen
  EXPECT_LT(rect->y + rect->height, 1920.0f);
  EXPECT_GT(rect->x, 0.0f);
  EXPECT_LT(rect->x + rect->width, 1080.0f);

  TapAt({rect->x + rect->width / 2, rect->y + rect->height / 2});
  EXPECT_EQ(screenTaps, 1);
}

TEST_F(SceneToasterTest, NoticeGoesAfterTwoSecondsAndANewOneReplacesIt) {
  toaster.Show("Birinci");
  RunFor(1.0);
  toaster.Show("İkinci");
  loop.Step();
  EXPECT_THAT(Shown(), ElementsAre("İkinci"));
  RunFor(1.8);
  EXPECT_THAT(Shown(), ElementsAre("İkinci"));
  RunFor(0.3);
  EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(SceneToasterTest, WithoutAPlaceToDrawTheTextIsLogged) {
  important->Destroy();
  loop.Step();
  engine::LogCapture log;
  toaster.Show("Test kaydedildi.");
  loop.Step();
  EXPECT_THAT(Shown(), IsEmpty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Test kaydedildi."), 1);
}

TEST_F(SceneToasterTest, CallersReachTheInstalledToasterOrTheLog) {
  platform::RecordingToaster recording;
  platform::Platform::Install({.screen = &screen, .toaster = &recording});
  platform::Toaster::ShowOrLog("Kaydedildi.");
  EXPECT_THAT(recording.shown, ElementsAre("Kaydedildi."));

  platform::Platform::Install({.screen = &screen});
  engine::LogCapture log;
  platform::Toaster::ShowOrLog("Kaydedildi.");
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Kaydedildi."), 1);
  EXPECT_THROW(platform::Platform::toaster(), std::logic_error);
}

}  // namespace
}  // namespace ui
