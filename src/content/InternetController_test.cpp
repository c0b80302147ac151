// The connectivity watcher on the manual clock with a stand-in ping: the count
// of failed pings in a row, the no-connection message on the third and every
// later failure, its quit button, the stopped clock, the time-out, and the
// checks ending with the controller.

#include "content/InternetController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "platform/StandInPinger.h"
#include "ui/OverlayTest.h"

namespace content {
namespace {

using Strings = std::vector<std::string>;

class InternetControllerTest : public ui::OverlayTest {
 public:
  InternetControllerTest() {
    InternetController::RegisterClass();
    platform::Platform::Install({.screen = &screen, .ping = &pinger});
  }

  InternetController& Start() {
    return loop.scene().CreateObject("InternetController").AddComponent<InternetController>();
  }
  size_t Boxes() { return Open<ui::PopupPanel>().size(); }
  double TimeScale() { return loop.engine().time().timeScale(); }
  // Runs on the manual clock until `seconds` after the start of the test.
  void RunUntilTime(double seconds) {
    while (loop.engine().time().unscaledTime() < seconds - 1e-9)
      loop.Step(0.05);
  }

  platform::StandInPinger pinger;
};

TEST_F(InternetControllerTest, TwoFailuresThenASuccessShowNothingAndResetTheCount) {
  pinger.outcomes = {false, false, true};
  InternetController& watcher = Start();
  EXPECT_EQ(watcher.unsuccessfulPingCount, 1);  // the first check runs at creation
  EXPECT_FALSE(watcher.isPingSuccessful);
  RunFor(3.1);
  EXPECT_EQ(watcher.unsuccessfulPingCount, 2);
  RunFor(3.1);
  EXPECT_EQ(watcher.unsuccessfulPingCount, 0);
  EXPECT_TRUE(watcher.isPingSuccessful);
  EXPECT_EQ(Boxes(), 0u);
  EXPECT_EQ(TimeScale(), 1.0);
  EXPECT_EQ(pinger.addresses, Strings(3, InternetController::PING_ADDRESS));
  EXPECT_EQ(pinger.timeouts.at(0), std::chrono::milliseconds(2000));
}

TEST_F(InternetControllerTest, TheThirdFailureStopsTheClockAndShowsTheMessageWhoseButtonQuits) {
  screen.desktop = true;  // the quit is then immediate
  pinger.outcomes = {false, false, false};
  InternetController& watcher = Start();
  RunFor(3.1);
  EXPECT_EQ(Boxes(), 0u);
  EXPECT_EQ(TimeScale(), 1.0);
  RunFor(3.1);
  EXPECT_EQ(watcher.unsuccessfulPingCount, 3);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(TimeScale(), 0.0);

  ui::PopupPanel& box = *Open<ui::PopupPanel>().at(0);
  EXPECT_EQ(box.title->text, ui::PopupPanel::FormatTitleText("Hata"));
  EXPECT_EQ(box.body->text,
            "İnternet bağlantınız yok. Lütfen internete bağlanıp yeniden deneyiniz.");
  EXPECT_EQ(Labels(box), Strings{"Tamam"});
  EXPECT_TRUE(box.gameObject().ActiveInHierarchy());

  EXPECT_FALSE(loop.engine().QuitRequested());
  Tap(ButtonOf(box, "Tamam"));
  EXPECT_TRUE(loop.engine().QuitRequested());
  EXPECT_EQ(Boxes(), 0u);
}

TEST_F(InternetControllerTest, ASuccessAfterTheMessageResetsTheCountButKeepsBoxAndClock) {
  pinger.outcomes = {false, false, false, true, false};
  InternetController& watcher = Start();
  RunFor(6.1);
  ASSERT_EQ(Boxes(), 1u);
  RunFor(3.0);
  EXPECT_EQ(watcher.unsuccessfulPingCount, 0);
  EXPECT_TRUE(watcher.isPingSuccessful);
  EXPECT_EQ(Boxes(), 1u);
  EXPECT_EQ(TimeScale(), 0.0);
  RunFor(3.0);  // one failure after a success: no new box
  EXPECT_EQ(watcher.unsuccessfulPingCount, 1);
  EXPECT_EQ(Boxes(), 1u);
}

TEST_F(InternetControllerTest, WithTheNetworkGoneABoxFollowsEveryCheckAfterTheThird) {
  pinger.otherwise = std::nullopt;  // no ping is ever answered: each ends by the time-out
  InternetController& watcher = Start();
  // Each check lasts the 2 s time-out (seen at the next 200 ms poll), then
  // 3 s pass before the next one: the failures come every 5 s and a bit, at
  // about 2, 7.4, 12.4, 17.4 and 22.4 s.
  struct Moment {
    double time;
    int failures;
    size_t boxes;
  };
  const Moment moments[] = {{1.9, 0, 0},  {2.5, 1, 0},  {11.9, 2, 0}, {12.7, 3, 1},
                            {16.9, 3, 1}, {17.7, 4, 2}, {21.9, 4, 2}, {22.7, 5, 3}};
  for (const Moment& moment : moments) {
    RunUntilTime(moment.time);
    SCOPED_TRACE(moment.time);
    EXPECT_EQ(watcher.unsuccessfulPingCount, moment.failures);
    EXPECT_EQ(Boxes(), moment.boxes);
  }
  EXPECT_EQ(TimeScale(), 0.0);
  EXPECT_EQ(pinger.addresses.size(), 5u);  // one check at a time
}

TEST_F(InternetControllerTest, AReplyCountsOnlyWithinTheTimeOut) {
  pinger.otherwise = std::nullopt;
  InternetController& watcher = Start();
  RunUntilTime(1.5);
  pinger.pings.at(0)->Finish(1500);  // late, but within 2 s
  RunUntilTime(1.8);
  EXPECT_TRUE(watcher.isPingSuccessful);
  EXPECT_EQ(watcher.unsuccessfulPingCount, 0);

  RunUntilTime(7.1);  // the second ping timed out at about 6.7 s
  EXPECT_FALSE(watcher.isPingSuccessful);
  EXPECT_EQ(watcher.unsuccessfulPingCount, 1);
  pinger.pings.at(1)->Finish(2500);  // its reply after the time-out changes nothing
  RunUntilTime(7.5);
  EXPECT_EQ(watcher.unsuccessfulPingCount, 1);
}

TEST_F(InternetControllerTest, TheChecksEndWithTheController) {
  pinger.otherwise = false;
  InternetController& watcher = Start();
  RunFor(3.1);
  ASSERT_EQ(pinger.addresses.size(), 2u);
  watcher.gameObject().Destroy();
  RunFor(20);
  EXPECT_EQ(pinger.addresses.size(), 2u);
  EXPECT_EQ(Boxes(), 0u);
}

TEST_F(InternetControllerTest, WithoutAPingAdapterTheWatcherStaysIdle) {
  platform::Platform::Install({.screen = &screen});
  engine::LogCapture log;
  InternetController& watcher = Start();
  RunFor(20);
  EXPECT_EQ(watcher.unsuccessfulPingCount, 0);
  EXPECT_EQ(Boxes(), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no ping adapter"), 1);
}

}  // namespace
}  // namespace content
