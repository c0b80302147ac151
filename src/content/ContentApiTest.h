#pragma once
// ContentApiTest: a fixture for the tests of the content API client: a frame
// loop on a manual clock with the main-thread dispatcher, the records
// controller and the real content cache over an in-memory settings store, the
// real HTTP adapters on libcurl, the three content controllers of the YKS
// build, and a loopback content server that answers each request target
// (path and query) with a scripted reply and keeps the targets in arrival
// order. The screens are a recording ContentScreens; the shipped files are a
// scratch folder (no built-in topics unless a test writes some before SetUp).
//
// Every test gets a host of its own under ".localhost", so that the records
// CachedRestClient keeps for the process never cross from one test to another.
// For tests only.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/APIController.h"
#include "content/APIParser.h"
#include "content/ContentScreens.h"
#include "content/JsonController.h"
#include "core/APIConstants.h"
#include "core/AppTheme.h"
#include "core/MainThreadHelper.h"
#include "engine/LogCapture.h"
#include "engine/TemplateLibrary.h"
#include "engine/TestLoop.h"
#include "platform/CurlHttpClient.h"
#include "platform/CurlWebRequests.h"
#include "platform/HttpWorkers.h"
#include "platform/LoopbackServer.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/ScratchFolder.h"
#include "storage/CacheController.h"
#include "storage/DatabaseController.h"
#include "ui/UIController.h"

namespace content {

// Keeps what the content store told the screens.
class RecordingContentScreens final : public ContentScreens {
 public:
  struct FlashcardElement {
    std::shared_ptr<storage::Topic> topic;
    bool isPersonal = false;
  };

  void SpawnTestElement(const std::shared_ptr<storage::TestUnit>& unit) override {
    testElements.push_back(unit);
  }
  bool IsFlashCardsScreenLoaded() override { return flashCardsScreenLoaded; }
  void CreateFlashcardElement(const std::shared_ptr<storage::Topic>& topic,
                              bool isPersonal) override {
    flashcardElements.push_back({topic, isPersonal});
  }
  bool IsLectureScreenLoaded() override { return lectureScreenLoaded; }
  void LectureFetchDone() override { ++lectureFetchDoneCount; }
  void CreateAppElement(const std::shared_ptr<App>& app) override { appElements.push_back(app); }
  void CreatePublicationElement(const std::shared_ptr<Publication>& publication) override {
    publicationElements.push_back(publication);
  }

  bool flashCardsScreenLoaded = false;
  bool lectureScreenLoaded = false;
  std::vector<std::shared_ptr<storage::TestUnit>> testElements;
  std::vector<FlashcardElement> flashcardElements;
  std::vector<std::shared_ptr<App>> appElements;
  std::vector<std::shared_ptr<Publication>> publicationElements;
  int lectureFetchDoneCount = 0;
};

class ContentApiTest : public ::testing::Test {
 protected:
  struct Reply {
    int status = 200;
    std::string body;
    bool hold = false;  // answer only once the test releases the server
  };

  ContentApiTest()
      : server([this](const httplib::Request& request, httplib::Response& response) {
          Answer(request, response);
        }) {
    core::APIConstants::SetContentDomain(HostOfThisTest() + ":" + Port());
    core::AppTheme::Publish(&theme);
    platform::Platform::Install({.settings = &store, .http = &http, .web = &web});
    ContentScreens::Install(&screens);
    ui::UIController::templates = &shipped;
    loop.scene().CreateObject("MainThreadHelper").AddComponent<core::MainThreadHelper>();
    engine::GameObject& controllers = loop.scene().CreateObject("Controllers");
    records = &controllers.AddComponent<storage::DatabaseController>();
    cache = &controllers.AddComponent<storage::CacheController>();
    api = &controllers.AddComponent<APIController>();
    parser = &controllers.AddComponent<APIParser>();
  }
  // The content store is made here, after the test's own set-up, since it
  // reads the built-in topics when it is created.
  void SetUp() override { MakeContentStore(); }
  void MakeContentStore() {
    json = &loop.scene().CreateObject("JsonController").AddComponent<JsonController>();
  }
  ~ContentApiTest() override {
    ui::UIController::templates = nullptr;
    ContentScreens::Uninstall();
    platform::Platform::Uninstall();
    core::AppTheme::Withdraw(&theme);
    core::APIConstants::SetContentDomain(std::string(core::APIConstants::kDefaultContentDomain));
  }

  // Every request for `target` (path and query) answers `reply`; others 404.
  void Route(const std::string& target, Reply reply) {
    std::lock_guard lock(mutex);
    routes[target] = std::move(reply);
  }
  // The request targets received so far, in arrival order.
  std::vector<std::string> Targets() const {
    std::lock_guard lock(mutex);
    return targets;
  }
  int CountOf(const std::string& target) const {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count(targets.begin(), targets.end(), target));
  }
  // Where `target` first arrived among Targets(), or -1.
  int IndexOf(const std::string& target) const {
    const auto all = Targets();
    auto it = std::find(all.begin(), all.end(), target);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
  }

  // Runs frames while other threads work until `done` holds (a real-time
  // watchdog fails the test instead of hanging it).
  void RunUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(loop.RunUntilWorkDone(done)) << "the awaited state never came";
  }
  template <class T>
  T Finish(engine::Task<T>& task) {
    if (!loop.RunUntilWorkDone([&] { return task.IsDone(); })) {
      ADD_FAILURE() << "the read never completed";
      if constexpr (!std::is_void_v<T>)
        return T{};
      else
        return;
    }
    return task.Result();
  }

  // A card list file shipped with the YKS build.
  void ShipTopicFile(const std::string& fileName, const std::string& text) {
    const auto folder = shippedFolder.path() / "additionalTopics" / "yks";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / fileName, std::ios::binary) << text;
  }

  // Declared first: the server's threads use them until it is gone.
  mutable std::mutex mutex;
  std::map<std::string, Reply> routes;  // guarded by mutex
  std::vector<std::string> targets;     // guarded by mutex

  core::Theme theme = core::Theme::YKS;
  engine::LogCapture log;
  platform::ScratchFolder shippedFolder;
  engine::TemplateLibrary shipped{shippedFolder.path()};
  platform::MemorySettingsStore store;
  RecordingContentScreens screens;
  engine::TestLoop loop;
  platform::LoopbackServer server;
  platform::HttpWorkers http{std::make_unique<platform::CurlHttpClient>()};
  platform::CurlWebRequests web;

  storage::DatabaseController* records = nullptr;
  storage::CacheController* cache = nullptr;
  APIController* api = nullptr;
  APIParser* parser = nullptr;
  JsonController* json = nullptr;

 private:
  static std::string HostOfThisTest() {
    static std::atomic<int> count{0};
    return "t" + std::to_string(++count) + ".localhost";
  }
  std::string Port() const {
    const std::string url = server.Url("");
    return url.substr(url.rfind(':') + 1);
  }
  void Answer(const httplib::Request& request, httplib::Response& response) {
    Reply reply{.status = 404};
    {
      std::lock_guard lock(mutex);
      targets.push_back(request.target);
      if (auto it = routes.find(request.target); it != routes.end()) reply = it->second;
    }
    if (reply.hold) server.HoldUntilReleased();
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  }
};

}  // namespace content
