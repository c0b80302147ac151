// The app's start-up on its real scene and layouts: which screen comes first,
// its waits, the skip for a start by notification, the confirmed exit, and the
// application controller's screen queries.

#include "home/SceneTest.h"

#include "content/InternetController.h"
#include "storage/CacheController.h"

namespace home {
namespace {

using StartUpTest = SceneTest;

TEST_F(StartUpTest, FirstRunShowsTheSignInScreenAfterAtLeastOneSecond) {
  BuildScene();
  RunFor(0.9);
  EXPECT_EQ(ActiveScreen(), "SplashScreenCanvas");
  EXPECT_TRUE(db->isGameDataLoaded);  // loaded meanwhile, the second is still kept
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return ActiveScreen() == "LoginCanvas"; }));
  EXPECT_GE(loop.engine().time().unscaledTime(), 1.0);
  EXPECT_FALSE(db->gameData.isLoginedOnce);
}

// The menu needs only the account state, so it may appear while the other records are still
// unread.
TEST_F(StartUpTest, StoredSignInShowsTheMainMenuWithoutWaitingForTheFullLoad) {
  StoreGameData(true);
  BuildScene();
  // Begins as true so that the check below also fails if the listener never runs.
  bool loadedWhenShown = true;
  auto& menu = ui::UICanvas::Find("MainMenuCanvas");
  menu.onCanvasShow.AddListener([&] { loadedWhenShown = db->isLoaded; });
  RunFor(0.95);
  EXPECT_EQ(ActiveScreen(), "SplashScreenCanvas");
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return ActiveScreen() == "MainMenuCanvas"; }));
  EXPECT_GE(loop.engine().time().unscaledTime(), 1.0);
  EXPECT_FALSE(loadedWhenShown);
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return db->isLoaded; }));  // the menu started it
}

// Start returns before it launches the wait or the load, so after two seconds the account state is
// still unread and the hidden splash leaves no active screen.
TEST_F(StartUpTest, StartByNotificationSkipsSplashDecisionAndLoad) {
  notifications::PushController::clickedNotification = true;
  BuildScene();
  RunFor(2);
  EXPECT_EQ(ActiveScreen(), "");
  EXPECT_FALSE(db->isGameDataLoaded);
  EXPECT_FALSE(ui::UICanvas::IsLoaded<account::LoginCanvas>());
}

// The tap at 0.5 s falls inside the one-second wait, when Start has already passed its own check.
// Only the second check in ShowMainMenu can keep both screens away.
TEST_F(StartUpTest, NotificationTappedWhileTheSplashWaitsEndsTheWait) {
  BuildScene();
  RunFor(0.5);
  notifications::PushController::clickedNotification = true;
  RunFor(2);
  EXPECT_NE(ActiveScreen(), "LoginCanvas");
  EXPECT_NE(ActiveScreen(), "MainMenuCanvas");
}

// No frame is run here, so the switch has to happen while the scene is being instantiated.
TEST_F(StartUpTest, ThemeObjectsOfTheBuildAreSwitchedOn) {
  BuildScene();
  EXPECT_TRUE(loop.scene().Find("Scene/GameController/YKSComponents")->ActiveSelf());
  EXPECT_FALSE(loop.scene().Find("Scene/GameController/KPSSComponents")->ActiveSelf());
  EXPECT_EQ(core::AppHelper::GetAppType(), "YKS");
}

TEST_F(StartUpTest, ConfirmedExitBeforeTheLoadStillQuits) {
  BuildScene();
  loop.Step();
  core::AppHelper::QuitSafe();
  RunFor(0.2);
  EXPECT_TRUE(db->readyToQuit);
  EXPECT_FALSE(loop.engine().QuitRequested());  // 0.25 s after being ready
  // Brings the total to about 0.7 s after the request, well past the 0.25 s delay.
  RunFor(0.5);
  EXPECT_TRUE(loop.engine().QuitRequested());
  EXPECT_EQ(store.writes.count("personal_tests"), 0u);  // nothing loaded, nothing saved
}

TEST_F(StartUpTest, ConfirmedExitAfterTheLoadSavesEverythingFirst) {
  BuildScene();
  db->LoadAll();
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return db->isLoaded; }));
  // Changes a loaded record, so that the exit has something to write.
  db->GetTestUnitData("Deneme")->isSolved = true;
  core::AppHelper::QuitSafe();
  RunFor(0.6);
  EXPECT_TRUE(loop.engine().QuitRequested());
  EXPECT_GE(store.writes["personal_tests"], 1);
  EXPECT_GE(store.flushes, 1);
}

// No frame runs after the call, so the quit must be requested within QuitSafe itself, without the
// delay of the other exits.
TEST_F(StartUpTest, ConfirmedExitOnADesktopQuitsAtOnce) {
  screen.desktop = true;
  BuildScene();
  core::AppHelper::QuitSafe();
  EXPECT_TRUE(loop.engine().QuitRequested());
}

// The first unforced call asks the screen and keeps 2000; the second answers from that. Each
// forced call asks again, giving 1 + 2 = 3 queries, and leaves the kept height alone.
TEST_F(StartUpTest, ScreenHeightIsAskedOnceAndForcedFetchesAreNotCached) {
  BuildScene();
  auto& game = core::GameController::Instance();
  EXPECT_EQ(game.GetScreenHeight(false), 2000);
  screen.physicalHeight = 2100;
  EXPECT_EQ(game.GetScreenHeight(false), 2000);
  EXPECT_EQ(screen.physicalQueries, 1);
  EXPECT_EQ(game.GetScreenHeight(true), 2100);
  EXPECT_EQ(game.GetScreenHeight(true), 2100);
  EXPECT_EQ(screen.physicalQueries, 3);
  EXPECT_EQ(game.cachedHeight, 2000);
  // The notch is 180, worked out from the current height; the kept 2000 would give 80.
  EXPECT_EQ(game.GetScreenNotch(), 2100 - 1920);
}

// The fallback height of 1990 must not be kept, or the later call could not recover and return
// 2000. The failed attempt counts as a query too, hence two.
TEST_F(StartUpTest, FailingNativeScreenClassGivesTheDisplayHeightUncached) {
  screen.nativeClassFails = true;
  BuildScene();
  auto& game = core::GameController::Instance();
  EXPECT_EQ(game.GetScreenHeight(false), 1990);
  EXPECT_EQ(game.cachedHeight, core::GameController::kNotFetched);
  screen.nativeClassFails = false;
  EXPECT_EQ(game.GetScreenHeight(false), 2000);
  EXPECT_EQ(screen.physicalQueries, 2);
}

TEST_F(StartUpTest, DesktopScreenHeightIsTheDrawingSurface) {
  screen.desktop = true;
  BuildScene();
  EXPECT_EQ(core::GameController::Instance().GetScreenHeight(false), 1920);
  EXPECT_EQ(screen.physicalQueries, 0);
}

// The first frame makes the first switch. At about 0.51 s the next check is not yet due, and at
// about 1.11 s it has run once more.
TEST_F(StartUpTest, FullScreenIsCheckedAtOnceAndEverySecond) {
  screen.fullScreen = false;
  BuildScene();
  loop.Step(0.01);
  EXPECT_EQ(screen.fullScreenSwitches, 1);
  screen.fullScreen = false;
  RunFor(0.5);
  EXPECT_EQ(screen.fullScreenSwitches, 1);
  RunFor(0.6);
  EXPECT_EQ(screen.fullScreenSwitches, 2);
}

TEST_F(StartUpTest, TheCacheAndTheConnectivityWatcherAreControllersOfTheScene) {
  BuildScene();
  EXPECT_NE(storage::CacheController::instance(), nullptr);
  ASSERT_NE(content::InternetController::instance(), nullptr);
  // The watcher pings once at creation, then every 3 seconds.
  EXPECT_EQ(pinger.addresses.size(), 1u);
  // 3.1 s passes the 3 s mark but not the 6 s one, so exactly one more ping is added.
  RunFor(3.1);
  EXPECT_EQ(pinger.addresses.size(), 2u);
  EXPECT_TRUE(content::InternetController::Instance().isPingSuccessful);
}

}  // namespace
}  // namespace home
