// One frame of the main menu as the app runs it headless: layout, input
// dispatch, updates and drawing to the off-screen surface, with the real
// fonts and pictures. Reports heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <thread>

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/ManualClock.h"
#include "engine/SdlFrameHost.h"
#include "engine/TemplateLibrary.h"
#include "engine/TemplateLoader.h"
#include "home/AppClasses.h"
#include "notifications/PushController.h"
#include "platform/GrantedPermissions.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/RecordingLinkOpener.h"
#include "platform/StandInScreen.h"
#include "storage/DatabaseController.h"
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

}  // namespace

BENCHMARK_MAIN();
