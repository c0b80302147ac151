#include "app/App.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include "core/MainThreadHelper.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ManualClock.h"
#include "engine/RealClock.h"
#include "engine/SdlFrameHost.h"

namespace app {
namespace {

std::atomic<engine::Engine*> running{nullptr};

void OnSignal(int) {
  if (engine::Engine* engine = running.load()) engine->RequestQuit();
}

std::unique_ptr<engine::Clock> MakeClock(bool headless) {
  // Headless runs have nobody watching: frames follow each other at once while
  // the clock still advances one frame period per frame.
  if (headless) return std::make_unique<engine::ManualClock>();
  return std::make_unique<engine::RealClock>();
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

int App::Run() {
  try {
    auto clock = MakeClock(options_.headless);
    engine::SdlFrameHost::Options hostOptions;
    hostOptions.mode = options_.headless ? engine::SdlFrameHost::Mode::Headless
                                         : engine::SdlFrameHost::Mode::Window;
    engine::SdlFrameHost host(hostOptions);
    engine::Engine engine(*clock);
    engine.SetHost(&host);
    engine.scene().CreateObject("MainThreadHelper").AddComponent<core::MainThreadHelper>();

    running = &engine;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::Log::Info(std::string("pusulam running") + (options_.headless ? " headless" : ""));
    engine.Run(options_.frames);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    running = nullptr;
    engine::Log::Info("pusulam quit after " + std::to_string(engine.time().frameCount()) +
                      " frames");
    return 0;
  } catch (const std::exception& error) {
    running = nullptr;
    std::fprintf(stderr, "pusulam: %s\n", error.what());
    return 1;
  }
}

}  // namespace app
