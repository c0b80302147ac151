// The main menu as the app runs it headless, with the real fonts and pictures.
//
//   BM_MainMenuFrame         one steady frame: layout, input dispatch, updates and drawing to
//                            the off-screen surface; reports heap allocations per frame
//   BM_FirstMainMenuContent  a fresh start against the devserver (in this process, on a free
//                            port, serving server/content), frames paced at 60 per second on the
//                            real clock: from the frame that first shows the main menu (which
//                            starts its five reads) plus the first free test page, until all of
//                            it is in the content store; also the frames after that first one
//                            until its text and pictures, made on workers, are all drawn
//   BM_OpenTestCatalogue     on a settled main menu, its "Testler" entry: the catalogue screen
//                            made from its layout, its first free test page read and its 20
//                            rows made and drawn in full
//   BM_TwentyPictures        on a settled main menu: 20 slider pictures (1080 x 600 JPEG)
//                            through WWWHelper::GetSpriteAsync, each put into an Image of a
//                            canvas as it arrives, until a frame has drawn all 20
//
// The live benchmarks use the app's adapters (curl on HTTP workers, curl web requests) and
// report the longest single Engine::Frame() and the frames over 16 ms as counters; the time
// of an iteration is the real time to the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameReport.h"
#include "TimedFrames.h"
#include "content/APIParser.h"
#include "content/JsonController.h"
#include "content/WWWHelper.h"
#include "core/APIConstants.h"
#include "core/GameData.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ManualClock.h"
#include "engine/RealClock.h"
#include "engine/SdlFrameHost.h"
#include "engine/TemplateLibrary.h"
#include "engine/TemplateLoader.h"
#include "home/AppClasses.h"
#include "notifications/PushController.h"
#include "platform/CurlHttpClient.h"
#include "platform/CurlWebRequests.h"
#include "platform/GrantedPermissions.h"
#include "platform/HttpWorkers.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/StandInScreen.h"
#include "server/ContentServer.h"
#include "server/ContentStore.h"
#include "storage/DatabaseController.h"
#include "tests/TestListPanel.h"
#include "tests/TestsCanvas.h"
#include "ui/UICanvas.h"
#include "ui/UIController.h"

namespace {

std::atomic<int64_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

void BM_MainMenuFrame(benchmark::State& state) {
  home::RegisterAppClasses();
  platform::MemorySettingsStore store;
  platform::RecordingLinkOpener links;
  platform::GrantedPermissions permissions;
  platform::StandInScreen screen;
  platform::Platform::Install({&store, &links, &permissions, &screen});
  core::GameData data;
  data.isLoginedOnce = true;
  store.values["game_data"] = storage::DatabaseController::SerializeSync(data);

  engine::SdlFrameHost::Options options;
  options.mode = engine::SdlFrameHost::Mode::Headless;
  options.sprites = std::filesystem::path(PUSULAM_SOURCE_ASSETS) / "sprites";
  engine::SdlFrameHost host(options);
  engine::ManualClock clock;
  {
    engine::Engine engine(clock);
    engine.SetHost(&host);
    engine::TemplateLibrary templates(PUSULAM_SOURCE_ASSETS);
    ui::UIController::templates = &templates;
    ui::UIController::openedByNotification = [] { return false; };
    engine::TemplateLoader::Instantiate(engine.scene(), templates.Get("scene"), nullptr);
    // Through the splash screen to a steady main menu (the record load runs on workers).
    for (int frame = 0; frame < 600; ++frame) {
      clock.Advance(1.0 / 60);
      engine.Frame();
      if (frame % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ui::UICanvas* active = ui::UICanvas::activeCanvas();
    if (active == nullptr || active->gameObject().name() != "MainMenuCanvas") {
      state.SkipWithError("the main menu did not come up");
    }
    int64_t allocated = 0;
    for (auto _ : state) {
      clock.Advance(1.0 / 60);
      const int64_t before = allocations.load();
      engine.Frame();
      allocated += allocations.load() - before;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / state.iterations());
    ui::UIController::templates = nullptr;
  }
  platform::Platform::Uninstall();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);

// ---- Against the devserver --------------------------------------------------------------------

const std::filesystem::path kServerContent = PUSULAM_SERVER_CONTENT;
constexpr const char* kTheme = "yks";  // the theme of assets/scene.json

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The devserver for the whole program: started on first use, on a free port.
int ServerPort() {
  static devserver::ContentServer server(devserver::ContentStore::Load(kServerContent));
  static const int port = server.Start(0);
  return port;
}

// The count of entries of a list in the theme's content file, e.g. ("lectures", "lectures").
size_t ServedCount(const std::string& endpoint, const std::string& list) {
  std::ifstream file(kServerContent / kTheme / (endpoint + ".json"));
  return nlohmann::json::parse(file).at(list).size();
}

struct ServedContent {
  size_t announcements = ServedCount("announcements", "announcements");
  size_t exams = ServedCount("exams", "exams");
  size_t sliders = ServedCount("sliders", "sliders");
  size_t lectures = ServedCount("lectures", "lectures");
  size_t topics = ServedCount("topics", "topics");
  size_t freeTests = std::min<size_t>(ServedCount("free_tests", "free_tests"),
                                      core::APIConstants::ELEMENTS_PER_PAGE);
};

// Whether the store holds everything the first main menu visit and the first free test page
// bring.
bool AllContentIn(const ServedContent& served, bool withFreeTests = true) {
  const auto& store = content::JsonController::Instance();
  const auto serverTopics =
      static_cast<size_t>(std::count_if(store.topics.begin(), store.topics.end(),
                                        [](const auto& topic) { return !topic->fromDatabase; }));
  return store.announcements.size() == served.announcements &&
         store.examDates.size() == served.exams && store.sliders.size() == served.sliders &&
         store.lectures.size() == served.lectures && serverTopics == served.topics &&
         store.testUnits.size() == (withFreeTests ? served.freeTests : 0);
}

bool MainMenuShown() {
  ui::UICanvas* active = ui::UICanvas::activeCanvas();
  return active != nullptr && active->gameObject().name() == "MainMenuCanvas";
}

// A fresh start of the app against the devserver: the real adapters, an empty store but for a
// student who has logged in once, the scene of assets/scene.json on the real clock.
class LiveApp {
 public:
  LiveApp() {
    core::APIConstants::SetContentDomain("localhost:" + std::to_string(ServerPort()));
    core::GameData data;
    data.isLoginedOnce = true;
    store_.values["game_data"] = storage::DatabaseController::SerializeSync(data);
    platform::Adapters adapters;
    adapters.settings = &store_;
    adapters.links = &links_;
    adapters.permissions = &permissions_;
    adapters.screen = &screen_;
    adapters.http = &http_;
    adapters.web = &web_;
    platform::Platform::Install(adapters);
    engine_.emplace(clock_);
    engine_->SetHost(&host_);
    ui::UIController::templates = &templates_;
    ui::UIController::openedByNotification = [] { return false; };
    engine::TemplateLoader::Instantiate(engine_->scene(), templates_.Get("scene"), nullptr);
  }
  ~LiveApp() {
    engine_.reset();
    ui::UIController::templates = nullptr;
    platform::Platform::Uninstall();
  }
  LiveApp(const LiveApp&) = delete;
  LiveApp& operator=(const LiveApp&) = delete;

  engine::Engine& engine() { return *engine_; }
  const engine::SdlFrameHost& host() const { return host_; }

 private:
  static engine::SdlFrameHost::Options HostOptions() {
    engine::SdlFrameHost::Options options;
    options.mode = engine::SdlFrameHost::Mode::Headless;
    options.sprites = std::filesystem::path(PUSULAM_SOURCE_ASSETS) / "sprites";
    return options;
  }

  platform::MemorySettingsStore store_;
  platform::RecordingLinkOpener links_;
  platform::GrantedPermissions permissions_;
  platform::StandInScreen screen_;
  platform::HttpWorkers http_{std::make_unique<platform::CurlHttpClient>()};
  platform::CurlWebRequests web_;
  engine::SdlFrameHost host_{HostOptions()};
  engine::TemplateLibrary templates_{PUSULAM_SOURCE_ASSETS};
  engine::RealClock clock_;
  std::optional<engine::Engine> engine_;  // destroyed first: the scene uses all of the above
};

constexpr int kFrameLimit = 60 * 60;  // a minute

void BM_FirstMainMenuContent(benchmark::State& state) {
  home::RegisterAppClasses();
  const ServedContent served;
  FrameReport report;
  double showFrame = 0;
  int64_t settleFrames = 0;
  for (auto _ : state) {
    LiveApp app;
    TimedFrames timed(app.engine());
    // Through the splash screen: the frame that shows the main menu starts its reads.
    double frame = 0;
    for (int splash = 0; !MainMenuShown() && splash < kFrameLimit; ++splash) {
      timed.Reset();  // the frames counted start with the one that shows the menu
      frame = timed.Frame();
    }
    const auto start = timed.lastStart();
    showFrame = std::max(showFrame, frame);
    content::APIParser::Instance().ParseFreeTests(0);
    // Text and pictures new to the frame that shows the menu come from workers a little later.
    int64_t settledAfter = -1;
    const auto settled = [&] {
      if (settledAfter < 0 && app.host().settled()) settledAfter = timed.count() - 1;
      return settledAfter >= 0;
    };
    settled();
    if (!timed.RunUntil([&] { return settled() && AllContentIn(served); }, kFrameLimit)) {
      state.SkipWithError("the content did not all arrive");
      break;
    }
    state.SetIterationTime(SecondsSince(start));
    report.Add(timed);
    settleFrames = std::max(settleFrames, settledAfter);
  }
  report.Report(state);
  state.counters["show_frame_ms"] = showFrame * 1000;
  state.counters["frames_until_drawn_in_full"] = static_cast<double>(settleFrames);
}
BENCHMARK(BM_FirstMainMenuContent)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Runs frames until the main menu shows with its content in (with the first free test page when
// `withFreeTests`), then a second more so that it is steady; false when it never got there.
bool SettleMainMenu(TimedFrames& timed, const ServedContent& served, bool withFreeTests) {
  if (!timed.RunUntil([&] { return MainMenuShown() && AllContentIn(served, withFreeTests); },
                      kFrameLimit))
    return false;
  for (int frame = 0; frame < 60; ++frame)
    timed.Frame();
  return true;
}

void BM_OpenTestCatalogue(benchmark::State& state) {
  home::RegisterAppClasses();
  const ServedContent served;
  FrameReport report;
  for (auto _ : state) {
    LiveApp app;
    TimedFrames timed(app.engine());
    if (!SettleMainMenu(timed, served, false)) {
      state.SkipWithError("the main menu content did not all arrive");
      break;
    }
    timed.Reset();
    const auto start = std::chrono::steady_clock::now();
    ui::UICanvas::Find("TestsCanvas").Show();  // as the entry's tap does
    const auto& rows = ui::UICanvas::Find<tests::TestsCanvas>().testListPanel->testElements;
    if (!timed.RunUntil([&] { return rows.size() == served.freeTests && app.host().settled(); },
                        kFrameLimit)) {
      state.SkipWithError("the first free test page did not arrive");
      break;
    }
    timed.Frame();  // the frame that draws the rows in full
    state.SetIterationTime(SecondsSince(start));
    report.Add(timed);
  }
  report.Report(state);
}
BENCHMARK(BM_OpenTestCatalogue)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// 15 slider pictures of the three themes, then the first theme's again under other addresses.
std::vector<std::string> PictureAddresses() {
  const std::string port = std::to_string(ServerPort());
  std::vector<std::string> urls;
  for (const char* theme : {"yks", "kpss", "yds"}) {
    for (int i = 1; i <= 5; ++i) {
      urls.push_back(std::string("http://") + theme + ".localhost:" + port +
                     "/uploads/images/common/sliders/" + theme + "_" + std::to_string(i) + ".jpg");
    }
  }
  for (int i = 0; i < 5; ++i)
    urls.push_back(urls[static_cast<size_t>(i)] + "?copy=2");
  return urls;
}

// A canvas over the main menu with a 4 x 5 grid of empty images.
std::vector<engine::Image*> PictureGrid(engine::Scene& scene, size_t count) {
  engine::GameObject& root = scene.CreateObject("Pictures");
  root.AddComponent<engine::Canvas>().sortingOrder = 100;
  std::vector<engine::Image*> images;
  constexpr int kColumns = 4;
  const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject& cell = root.CreateChild("Picture" + std::to_string(i));
    const float column = static_cast<float>(static_cast<int>(i) % kColumns);
    const float row = static_cast<float>(static_cast<int>(i) / kColumns);
    cell.rect.anchorMin = {column / kColumns, row / static_cast<float>(rows)};
    cell.rect.anchorMax = {(column + 1) / kColumns, (row + 1) / static_cast<float>(rows)};
    cell.rect.offsetMin = {0, 0};
    cell.rect.offsetMax = {0, 0};
    auto& image = cell.AddComponent<engine::Image>();
    image.preserveAspect = true;
    images.push_back(&image);
  }
  return images;
}

void BM_TwentyPictures(benchmark::State& state) {
  home::RegisterAppClasses();
  const ServedContent served;
  const std::vector<std::string> urls = PictureAddresses();
  FrameReport report;
  int64_t placeholders = 0;
  for (auto _ : state) {
    LiveApp app;
    TimedFrames timed(app.engine());
    // A settled main menu with its content in.
    content::APIParser::Instance().ParseFreeTests(0);
    if (!SettleMainMenu(timed, served, true)) {
      state.SkipWithError("the main menu content did not all arrive");
      break;
    }
    std::vector<engine::Image*> images = PictureGrid(app.engine().scene(), urls.size());
    timed.Frame();
    timed.Reset();
    const auto start = std::chrono::steady_clock::now();
    std::vector<engine::Task<content::WWWHelper::SpritePtr>> downloads;
    for (const std::string& url : urls)
      downloads.push_back(content::WWWHelper::Instance().GetSpriteAsync(url, false, false));
    size_t shown = 0;
    const bool allShown = timed.RunUntil(
        [&] {
          // A picture put in now is drawn by the next frame.
          const bool drawn = shown == images.size();
          for (size_t i = 0; i < downloads.size(); ++i) {
            if (images[i]->picture == nullptr && downloads[i].IsDone()) {
              images[i]->picture = downloads[i].Result();
              if (images[i]->picture == content::WWWHelper::Instance().defaultSprite)
                ++placeholders;
              ++shown;
            }
          }
          return drawn;
        },
        kFrameLimit);
    if (!allShown) {
      state.SkipWithError("the pictures did not all arrive");
      break;
    }
    state.SetIterationTime(SecondsSince(start));
    report.Add(timed);
  }
  report.Report(state);
  state.counters["placeholders"] = static_cast<double>(placeholders);
}
BENCHMARK(BM_TwentyPictures)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
