// The home content on the real scene: the reads of the main menu's first
// showing without a network, the built-in topics that are there anyway, and
// the wiring by which the content store reaches the panels that list its
// records.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/ContentScreens.h"
#include "content/JsonController.h"
#include "core/APIConstants.h"
#include "flashcards/FlashCardsCanvas.h"
#include "flashcards/HandyFlashCardsPanel.h"
#include "home/MainMenuCanvas.h"
#include "home/OtherAppsPanel.h"
#include "home/PublicationsPanel.h"
#include "home/SceneTest.h"
#include "tests/TestListPanel.h"
#include "ui/PopupPanel.h"
#include "video/PlaylistPanel.h"
#include "video/VideoListCanvas.h"

namespace home {
namespace {

using ::testing::ElementsAre;

class HomeContentTest : public SceneTest {
 protected:
  void ReachMainMenu() {
    StoreGameData(true);
    BuildScene();
    ASSERT_TRUE(loop.RunUntilWorkDone([&] { return ActiveScreen() == "MainMenuCanvas"; }));
  }
  content::JsonController& contentStore() { return content::JsonController::Instance(); }
  // The paths and queries the fallback path was asked for, each once.
  std::set<std::string> AskedTargets() {
    std::set<std::string> targets;
    for (const auto& request : web.sent)
      targets.insert(request.url.substr(core::APIConstants::URL().size()));
    return targets;
  }
  // A screen of class TCanvas holding a panel of class TPanel, registered as
  // loaded; returns the panel.
  template <class TCanvas, class TPanel>
  TPanel& LoadScreen(const std::string& name) {
    engine::GameObject& screen = loop.scene().CreateObject(name);
    auto& panel = screen.CreateChild("Panel").AddComponent<TPanel>();
    ui::UICanvas::Register(name, screen.AddComponent<TCanvas>());  // registers its panels
    return panel;
  }
  static std::vector<std::string> Names(const std::vector<std::shared_ptr<storage::Topic>>& list) {
    std::vector<std::string> names;
    for (const auto& topic : list)
      names.push_back(topic->name);
    return names;
  }

  const std::vector<std::string> kYksTopics = {"Biyoloji Hücre",
                                               "Coğrafya İklim Tipleri",
                                               "Fizik Temel Kavramlar",
                                               "Kimya Periyodik Tablo",
                                               "Matematik Formülleri",
                                               "Paragrafta Anlam",
                                               "Tarih Osmanlı Kuruluş Dönemi",
                                               "Türkçe Yazım Kuralları"};
};

TEST_F(HomeContentTest, WithoutANetworkTheFirstMainMenuVisitLeavesOnlyTheBuiltInTopics) {
  ReachMainMenu();
  ASSERT_TRUE(loop.RunUntilWorkDone(
      [&] { return web.sent.size() == 5 && contentStore().topics.size() == kYksTopics.size(); }));
  RunFor(1.0);

  EXPECT_THAT(AskedTargets(),
              ElementsAre("/api/announcements/", "/api/exams/", "/api/lectures/?offset=0",
                          "/api/sliders/", "/api/topics/?offset=0"));
  content::JsonController& store = contentStore();
  EXPECT_TRUE(store.announcements.empty());
  EXPECT_TRUE(store.examDates.empty());
  EXPECT_TRUE(store.sliders.empty());
  EXPECT_TRUE(store.lectures.empty());
  EXPECT_EQ(Names(store.topics), kYksTopics);
  for (const auto& topic : store.topics) {
    EXPECT_TRUE(topic->fromDatabase) << topic->name;
    EXPECT_FALSE(topic->flashCards.empty()) << topic->name;
  }
  // No error is shown.
  EXPECT_TRUE(loop.scene().FindObjectsOfType<ui::PopupPanel>().empty());
  EXPECT_EQ(ActiveScreen(), "MainMenuCanvas");

  // Later showings read nothing again.
  ui::UICanvas::Find("MainMenuCanvas").Show();
  RunFor(1.0);
  EXPECT_EQ(web.sent.size(), 5u);
}

TEST_F(HomeContentTest, BuiltInTopicsReachTheCategoryPanelOnceTheFlashCardScreenIsLoaded) {
  ReachMainMenu();
  ASSERT_TRUE(
      loop.RunUntilWorkDone([&] { return contentStore().topics.size() == kYksTopics.size(); }));
  auto& panel = LoadScreen<flashcards::FlashCardsCanvas, flashcards::HandyFlashCardsPanel>(
      "FlashCardsCanvas");
  EXPECT_TRUE(panel.createdElements.empty());
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return panel.createdElements.size() == 8; }));
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(panel.createdElements[i].topic, contentStore().topics[i]);
    EXPECT_TRUE(panel.createdElements[i].isPersonal);
  }
}

TEST_F(HomeContentTest, TheContentStoreReachesEachListingPanelOfTheApp) {
  BuildScene();
  content::ContentScreens& screens = content::ContentScreens::Current();
  EXPECT_FALSE(screens.IsLectureScreenLoaded());
  EXPECT_FALSE(screens.IsFlashCardsScreenLoaded());
  // A panel that is not there: the item is dropped.
  screens.CreateAppElement(std::make_shared<content::App>());

  auto& tests = LoadScreen<ui::UICanvas, tests::TestListPanel>("TestsCanvas");
  tests.contents.Set(&tests.gameObject().CreateChild("Rows"));
  auto& playlists = LoadScreen<video::VideoListCanvas, video::PlaylistPanel>("VideoListCanvas");
  auto& apps = LoadScreen<ui::UICanvas, OtherAppsPanel>("OtherAppsCanvas");
  // Not registered by a screen: found as an active panel of the scene.
  auto& publications = loop.scene().CreateObject("Publications").AddComponent<PublicationsPanel>();
  EXPECT_TRUE(screens.IsLectureScreenLoaded());

  auto unit = std::make_shared<storage::TestUnit>();
  auto app = std::make_shared<content::App>();
  auto publication = std::make_shared<content::Publication>();
  screens.SpawnTestElement(unit);
  screens.LectureFetchDone();
  screens.CreateAppElement(app);
  screens.CreatePublicationElement(publication);
  ASSERT_EQ(tests.testElements.size(), 1u);
  EXPECT_EQ(tests.testElements[0]->testUnit, unit);
  EXPECT_EQ(playlists.lectureFetchDoneCount, 1);
  EXPECT_THAT(apps.createdApps, ElementsAre(app));
  EXPECT_THAT(publications.createdPublications, ElementsAre(publication));
}

}  // namespace
}  // namespace home
