// The test catalogue on the real scene and layouts, fed by a loopback content
// server through the content layer: the free test pages as the list is
// scrolled to its end, the solved ticks and their records, the saved tests'
// panel, and a tick that survives a restart of the app.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/APIConstants.h"
#include "engine/EventSystem.h"
#include "engine/LogCapture.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/UiSystem.h"
#include "home/MainMenuCanvas.h"
#include "home/SceneTest.h"
#include "platform/CurlHttpClient.h"
#include "platform/CurlWebRequests.h"
#include "platform/LoopbackServer.h"
#include "platform/ScratchFolder.h"
#include "platform/SqliteSettingsStore.h"
#include "tests/PersonalTestListPanel.h"
#include "tests/TestElement.h"
#include "tests/TestListPanel.h"
#include "tests/TestScreenCanvas.h"
#include "tests/TestScreenPanel.h"
#include "tests/TestsCanvas.h"
#include "ui/PopupPanel.h"

namespace home {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct FreeTest {
  int id = 0;
  std::string createdAt;
  std::string name;
  int questions = 1;
};

// A free test page body: each test's questions as the JSON text of a list.
std::string FreeTestPage(const std::vector<FreeTest>& tests) {
  nlohmann::json page = {{"free_tests", nlohmann::json::array()}};
  for (const FreeTest& test : tests) {
    nlohmann::json questions = nlohmann::json::array();
    for (int i = 0; i < test.questions; ++i) {
      questions.push_back({{"unit_name", test.name},
                           {"question", "Soru " + std::to_string(i + 1)},
                           {"answer", "B"},
                           {"option_a", "Bir"},
                           {"option_b", "İki"}});
    }
    page["free_tests"].push_back(
        {{"id", test.id}, {"created_at", test.createdAt}, {"json", questions.dump()}});
  }
  return page.dump();
}

// `count` tests named "<prefix> NN", made on day NN of March 2024, listed in
// the body in a shuffled order (the odd days first).
std::vector<FreeTest> Tests(const std::string& prefix, int count, int firstId) {
  std::vector<FreeTest> tests;
  for (int pass = 1; pass >= 0; --pass) {
    for (int day = 1; day <= count; ++day) {
      if (day % 2 != pass) continue;
      const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
      tests.push_back({firstId + day, "2024-03-" + dd + "T09:00:00Z", prefix + " " + dd, day});
    }
  }
  return tests;
}

// The names of Tests(prefix, count, ...), newest first.
std::vector<std::string> NewestFirst(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int day = count; day >= 1; --day)
    names.push_back(prefix + " " + (day < 10 ? "0" : "") + std::to_string(day));
  return names;
}

class TestCatalogueTest : public SceneTest {
 protected:
  struct Reply {
    int status = 200;
    std::string body;
  };

  TestCatalogueTest()
      : server([this](const httplib::Request& request, httplib::Response& response) {
          Answer(request, response);
        }) {
    static std::atomic<int> count{0};
    const std::string url = server.Url("");
    core::APIConstants::SetContentDomain("c" + std::to_string(++count) +
                                         ".localhost:" + url.substr(url.rfind(':') + 1));
    InstallAdapters(store);
    loop.engine().ui().SetScreenSize({1080, 1920});
  }
  ~TestCatalogueTest() override {
    core::APIConstants::SetContentDomain(std::string(core::APIConstants::kDefaultContentDomain));
  }

  // The scene's adapters with real HTTP to the loopback server, over `settings`.
  void InstallAdapters(platform::SettingsStore& settings) {
    platform::Platform::Install({.settings = &settings,
                                 .links = &links,
                                 .permissions = &permissions,
                                 .screen = &screen,
                                 .http = &curlHttp,
                                 .web = &curlWeb,
                                 .ping = &pinger});
  }

  // Every request for `target` (path and query) answers `reply`; others 404.
  void Route(const std::string& target, Reply reply) {
    std::lock_guard lock(mutex);
    routes[target] = std::move(reply);
  }
  void RoutePage(int page, const std::vector<FreeTest>& tests) {
    Route(PageTarget(page), {.body = FreeTestPage(tests)});
  }
  static std::string PageTarget(int page) {
    return "/api/free_tests/?offset=" + std::to_string(page * 20);
  }
  int CountOf(const std::string& target) {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count(targets.begin(), targets.end(), target));
  }

  // The main menu with every stored record loaded, then its "Testler" entry.
  void OpenCatalogue() {
    ASSERT_TRUE(
        loop.RunUntilWorkDone([&] { return ActiveScreen() == "MainMenuCanvas" && db->isLoaded; }));
    Tap(*loop.scene().Find("Scene/Canvas/MainMenuCanvas/Entries/Row1/Tests"));
    ASSERT_EQ(ActiveScreen(), "TestsCanvas");
    catalogue = &ui::UICanvas::Find<tests::TestsCanvas>();
    freeList = catalogue->testListPanel.get();
    personalList = catalogue->personalTestListPanel.get();
    ASSERT_NE(freeList, nullptr);
    ASSERT_NE(personalList, nullptr);
  }
  void ReachMainMenuAndOpenCatalogue() {
    StoreGameData(true);
    BuildScene();
    OpenCatalogue();
  }
  void WaitForRows(size_t count) {
    ASSERT_TRUE(loop.RunUntilWorkDone([&] { return freeList->testElements.size() >= count; }))
        << "rows: " << freeList->testElements.size();
    RunFor(0.2);  // the rows become live
  }

  // A press and a release on the middle of `object`, in frames of their own.
  void Tap(engine::GameObject& object) { ASSERT_TRUE(loop.Tap(object)) << object.Path(); }
  // The mouse wheel rolled down over the free list, a notch a frame, until
  // the list shows its end, then the spring back.
  void WheelToTheEnd() {
    auto* area = freeList->gameObject().GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(area, nullptr);
    for (int notch = 0; notch < 500 && area->verticalNormalizedPosition() > 0; ++notch)
      Wheel(-1);
    Wheel(-1);  // one more against the end
    RunFor(1.0);
  }
  void Wheel(float steps) {
    auto* area = freeList->gameObject().GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(area, nullptr);
    loop.Step();
    const auto rect = loop.engine().ui().ScreenRect(area->gameObject());
    ASSERT_TRUE(rect.has_value());
    loop.engine().ui().events().Scroll({rect->x + rect->width / 2, rect->y + rect->height / 2},
                                       steps);
    loop.Step();
  }

  static std::vector<std::string> Titles(
      const std::vector<engine::ComponentRef<tests::TestElement>>& rows) {
    std::vector<std::string> titles;
    for (const auto& row : rows)
      titles.push_back(row ? row->title->text : "(gone)");
    return titles;
  }
  static bool Ticked(const engine::ComponentRef<tests::TestElement>& row) {
    return row->isSolved->isOn();
  }
  bool Solved(const std::string& name) { return db->GetTestUnitData(name)->isSolved; }
  int ErrorLines(const std::string& fragment) const {
    int count = 0;
    for (const auto& line : log.lines())
      count +=
          line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos;
    return count;
  }
  size_t Popups() { return loop.scene().FindObjectsOfType<ui::PopupPanel>().size(); }

  engine::LogCapture log;
  // Declared before the server: its threads use them until it is gone.
  std::mutex mutex;
  std::map<std::string, Reply> routes;  // guarded by mutex
  std::vector<std::string> targets;     // guarded by mutex

  platform::LoopbackServer server;
  platform::HttpWorkers curlHttp{std::make_unique<platform::CurlHttpClient>()};
  platform::CurlWebRequests curlWeb;

  tests::TestsCanvas* catalogue = nullptr;
  tests::TestListPanel* freeList = nullptr;
  tests::PersonalTestListPanel* personalList = nullptr;

 private:
  void Answer(const httplib::Request& request, httplib::Response& response) {
    Reply reply{.status = 404};
    {
      std::lock_guard lock(mutex);
      targets.push_back(request.target);
      if (auto it = routes.find(request.target); it != routes.end()) reply = it->second;
    }
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  }
};

TEST_F(TestCatalogueTest, PagesArriveNewestFirstAndEachArrivalAtTheEndAsksForTheNextPage) {
  RoutePage(0, Tests("Deneme", 20, 100));
  RoutePage(1, Tests("Tarama", 5, 200));
  Route(PageTarget(2), {.status = 500, .body = "Sunucu hatası"});
  ReachMainMenuAndOpenCatalogue();

  WaitForRows(20);
  EXPECT_THAT(Titles(freeList->testElements), ElementsAreArray(NewestFirst("Deneme", 20)));
  // Each row shows its test: "Deneme 20" has 20 questions.
  tests::TestElement& first = *freeList->testElements[0].get();
  EXPECT_EQ(first.testUnit->name, "Deneme 20");
  EXPECT_EQ(first.questionCount->text, "20");
  EXPECT_EQ(freeList->currentPage, 0);

  WheelToTheEnd();
  WaitForRows(25);
  std::vector<std::string> expected = NewestFirst("Deneme", 20);
  for (const auto& name : NewestFirst("Tarama", 5))
    expected.push_back(name);
  EXPECT_THAT(Titles(freeList->testElements), ElementsAreArray(expected));

  // Page 2 fails: no rows and no message. Reaching the end again asks for
  // page 3, not page 2 again.
  WheelToTheEnd();
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return CountOf(PageTarget(2)) > 0; }));
  RunFor(1.0);
  Wheel(3);  // up a little, then to the end again
  WheelToTheEnd();
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return CountOf(PageTarget(3)) > 0; }));
  RunFor(1.0);
  EXPECT_EQ(freeList->currentPage, 3);
  EXPECT_EQ(freeList->testElements.size(), 25u);
  EXPECT_EQ(Popups(), 0u);
  EXPECT_EQ(ErrorLines("no free test page 2"), 1);

  // Showing the screen again later reloads nothing and keeps the rows.
  ui::UICanvas::Find("MainMenuCanvas").Show();
  RunFor(0.5);
  ui::UICanvas::Find("TestsCanvas").Show();
  RunFor(0.5);
  EXPECT_EQ(CountOf(PageTarget(0)), 1);
  EXPECT_EQ(CountOf(PageTarget(1)), 1);
  EXPECT_EQ(freeList->testElements.size(), 25u);
}

TEST_F(TestCatalogueTest, TicksFollowTheSolvedFlagsAndSetThemByHandOnlyOnceTheRowIsLive) {
  RoutePage(0, Tests("Deneme", 3, 100));
  StoreGameData(true);
  BuildScene();
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return db->isLoaded; }));
  db->GetTestUnitData("Deneme 02")->isSolved = true;
  OpenCatalogue();
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return freeList->testElements.size() == 3; }));
  const auto& rows = freeList->testElements;  // 03, 02, 01
  EXPECT_FALSE(Ticked(rows[0]));
  EXPECT_TRUE(Ticked(rows[1]));

  // Just made, before its first frame, the row is not yet connected: a tick
  // set then is no change of the flag.
  rows[0]->isSolved->SetIsOn(true);
  EXPECT_FALSE(Solved("Deneme 03"));
  rows[0]->isSolved->SetIsOnWithoutNotify(false);
  RunFor(0.2);

  // Unticking by hand clears the flag; ticking sets it.
  Tap(rows[1]->isSolved->gameObject());
  EXPECT_FALSE(Ticked(rows[1]));
  EXPECT_FALSE(Solved("Deneme 02"));
  Tap(rows[2]->isSolved->gameObject());
  EXPECT_TRUE(Solved("Deneme 01"));

  // The test screen ticks a test it finished; back on the catalogue the row
  // shows it.
  Tap(rows[0]->gameObject());
  EXPECT_EQ(ActiveScreen(), "TestScreenCanvas");
  db->GetTestUnitData("Deneme 03")->isSolved = true;
  ui::UICanvas::Find("TestsCanvas").Show();
  loop.Step();
  EXPECT_TRUE(Ticked(rows[0]));
  EXPECT_FALSE(Ticked(rows[1]));
  EXPECT_TRUE(Ticked(rows[2]));
}

TEST_F(TestCatalogueTest, TappingARowOpensTheTestScreen) {
  RoutePage(0, Tests("Deneme", 2, 100));
  ReachMainMenuAndOpenCatalogue();
  WaitForRows(2);
  Tap(freeList->testElements[1]->title->gameObject());
  EXPECT_EQ(ActiveScreen(), "TestScreenCanvas");
  EXPECT_FALSE(catalogue->gameObject().ActiveSelf());
  // The attempt is on that row's test, from the catalogue.
  auto& testScreen = ui::UICanvas::Find<tests::TestScreenCanvas>();
  ASSERT_NE(testScreen.testScreenPanel.get(), nullptr);
  EXPECT_EQ(testScreen.testScreenPanel->unit, freeList->testElements[1]->testUnit);
  EXPECT_FALSE(testScreen.testScreenPanel->fromNotification);
  // Back from the test screen: the catalogue as it was.
  Tap(*testScreen.gameObject().Find("Header/BackButton"));
  EXPECT_EQ(ActiveScreen(), "TestsCanvas");
  EXPECT_EQ(freeList->testElements.size(), 2u);
}

TEST_F(TestCatalogueTest, TheSavedTestsPanelIsRebuiltOnEachShowing) {
  RoutePage(0, Tests("Deneme", 2, 100));
  ReachMainMenuAndOpenCatalogue();
  engine::GameObject* hint = personalList->emptyHint.get();
  ASSERT_NE(hint, nullptr);
  auto personalTab = [&] { return catalogue->personalTestsTab.get(); };
  auto freeTab = [&] { return catalogue->freeTestsTab.get(); };
  EXPECT_TRUE(freeTab()->isSelected());
  EXPECT_FALSE(personalTab()->isSelected());

  Tap(personalTab()->gameObject());
  EXPECT_TRUE(personalList->gameObject().ActiveSelf());
  EXPECT_FALSE(freeList->gameObject().ActiveSelf());
  EXPECT_TRUE(personalTab()->isSelected());
  EXPECT_FALSE(freeTab()->isSelected());
  EXPECT_TRUE(personalList->testElements.empty());
  EXPECT_TRUE(hint->ActiveInHierarchy());

  // A test saved from a notification shows on the panel's next showing.
  auto saved = std::make_shared<storage::TestUnit>();
  saved->name = "Bildirim Testi";
  saved->isPersonal = true;
  saved->questions.push_back(std::make_shared<storage::Question>());
  db->personalTests.push_back(saved);
  EXPECT_TRUE(personalList->testElements.empty());
  Tap(freeTab()->gameObject());
  EXPECT_TRUE(freeList->gameObject().ActiveSelf());
  EXPECT_TRUE(freeTab()->isSelected());
  Tap(personalTab()->gameObject());
  ASSERT_EQ(personalList->testElements.size(), 1u);
  EXPECT_EQ(personalList->testElements[0]->testUnit, saved);
  EXPECT_EQ(personalList->testElements[0]->title->text, "Bildirim Testi");
  EXPECT_FALSE(hint->ActiveInHierarchy());

  // Showing again makes the rows anew instead of adding to them.
  ui::UICanvas::Find("MainMenuCanvas").Show();
  ui::UICanvas::Find("TestsCanvas").Show();
  RunFor(0.2);
  EXPECT_EQ(personalList->testElements.size(), 1u);
  EXPECT_EQ(personalList->gameObject()
                .GetComponentsInChildren<tests::TestElement>(engine::Search::IncludeInactive)
                .size(),
            1u);
  EXPECT_TRUE(personalTab()->isSelected());
}

// The app is paused (sent to the background) after a tick, then started
// again on the same settings file.
TEST_F(TestCatalogueTest, ATickSurvivesARestart) {
  platform::ScratchFolder folder;
  RoutePage(0, Tests("Deneme", 3, 100));
  std::optional<platform::SqliteSettingsStore> file;
  file.emplace(folder.path() / "settings.db");
  InstallAdapters(*file);
  core::GameData data;
  data.isLoginedOnce = true;
  file->SetString("game_data", storage::DatabaseController::SerializeSync(data));

  BuildScene();
  OpenCatalogue();
  WaitForRows(3);
  Tap(freeList->testElements[1]->isSolved->gameObject());
  ASSERT_TRUE(Solved("Deneme 02"));
  loop.scene().BroadcastPause(true);

  loop.scene().Clear();
  file.reset();
  file.emplace(folder.path() / "settings.db");
  InstallAdapters(*file);
  BuildScene();
  OpenCatalogue();
  WaitForRows(3);
  EXPECT_THAT(Titles(freeList->testElements), ElementsAre("Deneme 03", "Deneme 02", "Deneme 01"));
  EXPECT_FALSE(Ticked(freeList->testElements[0]));
  EXPECT_TRUE(Ticked(freeList->testElements[1]));
  EXPECT_FALSE(Ticked(freeList->testElements[2]));
}

}  // namespace
}  // namespace home
