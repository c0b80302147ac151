/*
 * Turns the options into a running engine and undoes the set-up afterwards. Run parses the script,
 * opens the data folder, makes the adapters as locals, installs them, lets BuildScene fill the
 * scene and then hands control to the engine's frame loop. Locals are destroyed in reverse order,
 * so their order is part of the design: engine and templates go first, then the adapters are
 * uninstalled, then the adapters themselves go. Signals reach the engine through one global
 * pointer.
 */
#include "app/App.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/AppScriptHost.h"
#include "content/InternetController.h"
#include "core/APIConstants.h"
#include "core/Logger.h"
#include "core/Theme.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ManualClock.h"
#include "engine/RealClock.h"
#include "engine/ScriptParser.h"
#include "engine/ScriptRunner.h"
#include "engine/SdlFrameHost.h"
#include "engine/TemplateLibrary.h"
#include "engine/TemplateLoader.h"
#include "home/AppClasses.h"
#include "notifications/PushController.h"
#include "platform/CurlHttpClient.h"
#include "platform/CurlWebRequests.h"
#include "platform/DesktopLinkOpener.h"
#include "platform/FileAnalyticsSink.h"
#include "platform/GrantedPermissions.h"
#include "platform/HttpWorkers.h"
#include "platform/IcmpPinger.h"
#include "platform/LogFile.h"
#include "platform/Platform.h"
#include "platform/SdlScreenInfo.h"
#include "platform/SettingsLocation.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/StoredDeviceIdentity.h"
#include "storage/DatabaseController.h"
#include "ui/SceneToaster.h"
#include "ui/UIController.h"

namespace app {
namespace {

// A signal handler gets no context of its own, so the engine is published here around its frame
// loop.
std::atomic<engine::Engine*> running{nullptr};

// The pointer is loaded once, so the test and the call see the same value; with no engine
// published the signal is ignored.
void OnSignal(int) {
  if (engine::Engine* engine = running.load()) engine->RequestQuit();
}

std::unique_ptr<engine::Clock> MakeClock(bool headless) {
  // Headless runs have nobody watching: frames follow each other at once while
  // the clock still advances one frame period per frame.
  if (headless) return std::make_unique<engine::ManualClock>();
  return std::make_unique<engine::RealClock>();
}

// Installs the adapters for the lifetime of the run.
class PlatformScope {
 public:
  // Keeps no copy of the adapters: what is installed points to Run's locals, which must therefore
  // be declared before this scope.
  explicit PlatformScope(const platform::Adapters& adapters) {
    platform::Platform::Install(adapters);
  }
  // A copy would uninstall the adapters a second time, and while the first scope still needs them.
  PlatformScope(const PlatformScope&) = delete;
  PlatformScope& operator=(const PlatformScope&) = delete;
  ~PlatformScope() { platform::Platform::Uninstall(); }
};

// The scene of the layout, for the build's theme.
nlohmann::json SceneFor(engine::TemplateLibrary& templates, const std::string& theme) {
  // The theme is written into this local value, so the library's own template stays as loaded.
  nlohmann::json scene = templates.Get("scene");
  const auto themeName = core::ThemeFromName(theme);
  if (!themeName) throw std::runtime_error("unknown theme " + theme);
  for (auto& object : scene["children"]) {
    // The non-const operator[] below would add a null "components" entry to an object that has
    // none.
    if (!object.contains("components")) continue;
    for (auto& component : object["components"]) {
      if (component.value("class", "") == "UIController") {
        // operator[] creates "fields" when the component has none. Just the scene's direct
        // children are searched, so UIController has to sit on one of them.
        component["fields"]["theme"] = std::string(core::ThemeName(*themeName));
      }
    }
  }
  return scene;
}

}  // namespace

void App::BuildScene(engine::Engine& engine, engine::TemplateLibrary& templates) {
  // An empty option leaves the built-in default in place. The overrides come before the scene is
  // instantiated, so its components find the final addresses.
  if (!options_.contentDomain.empty()) core::APIConstants::SetContentDomain(options_.contentDomain);
  if (!options_.mediaHost.empty()) core::APIConstants::SetMediaHost(options_.mediaHost);
  if (!options_.pingAddress.empty())
    content::InternetController::PING_ADDRESS = options_.pingAddress;
  // The id is looked up when the source is called, not now, and is an empty string as long as
  // there is no DatabaseController.
  core::Logger::SetFirebaseIdSource([] {
    const auto* records = storage::DatabaseController::instance();
    return records != nullptr ? records->gameData.firebaseId : std::string();
  });
  home::RegisterAppClasses();
  // A borrowed pointer: the library is a local of Run and has to outlive the engine's frame loop.
  ui::UIController::templates = &templates;
  ui::UIController::openedByNotification = [] {
    return notifications::PushController::clickedNotification;
  };
  // Comes last, so that the classes and the statics set above are ready when the scene's
  // components are made.
  engine::TemplateLoader::Instantiate(engine.scene(), SceneFor(templates, options_.theme), nullptr);
}

App::App(AppOptions options) : options_(std::move(options)) {}

int App::Run() {
  // A malformed script is refused before anything starts, like a bad option.
  std::vector<engine::ScriptCommand> commands;
  if (options_.script) {
    try {
      commands = engine::ScriptParser::ParseFile(*options_.script);
    } catch (const engine::ScriptError& error) {
      std::fprintf(stderr, "pusulam: script %s: %s\n", options_.script->c_str(), error.what());
      return 2;
    }
  }
  try {
    // Theme "yks" gives "com.pusulam.yks"; the name goes into the choice of the data folder.
    const std::string package = "com.pusulam." + options_.theme;
    const auto dataFolder = platform::SettingsLocation::DataFolder(package, options_.dataDir);
    if (!dataFolder) throw std::runtime_error("no data folder for " + package);
    // Declared before the other adapters, so it is destroyed after them.
    platform::LogFile logFile(*dataFolder / platform::LogFile::kFileName);
    platform::SqliteSettingsStore settings(platform::SettingsLocation::DatabaseFile(*dataFolder));
    auto clock = MakeClock(options_.headless);
    engine::SdlFrameHost::Options hostOptions;
    hostOptions.mode = options_.headless ? engine::SdlFrameHost::Mode::Headless
                                         : engine::SdlFrameHost::Mode::Window;
    hostOptions.sprites = std::filesystem::path(PUSULAM_SOURCE_ASSETS) / "sprites";
    // Headless frames follow each other at once: each draws in full, as a screenshot expects.
    if (options_.headless) hostOptions.surfaceWork = engine::SurfaceWorker::Mode::Inline;
    engine::SdlFrameHost host(hostOptions);
    platform::DesktopLinkOpener links;
    platform::GrantedPermissions permissions;
    platform::SdlScreenInfo screen(host);
    platform::HttpWorkers http(std::make_unique<platform::CurlHttpClient>());
    platform::CurlWebRequests web;
    platform::FileAnalyticsSink analytics(*dataFolder / platform::FileAnalyticsSink::kFileName,
                                          options_.analyticsCollector);
    platform::StoredDeviceIdentity device(*dataFolder);
    platform::IcmpPinger ping;
    ui::SceneToaster toaster;  // draws into the scene; the scene itself is made below
    // Must stay below the adapters it points to and above the engine, so that the engine is
    // destroyed while they are still installed.
    PlatformScope installed({&settings, &links, &permissions, &screen, &http, &web, &analytics,
                             &device, &ping, &toaster});
    engine::Engine engine(*clock);
    engine.SetHost(&host);
    engine::TemplateLibrary templates(PUSULAM_SOURCE_ASSETS);
    BuildScene(engine, templates);

    int status = 0;
    // Both stay empty without a script. The runner refers to the script host, so the host is
    // declared first and destroyed last.
    std::optional<AppScriptHost> scriptHost;
    std::optional<engine::ScriptRunner> script;
    if (options_.script) {
      scriptHost.emplace(engine, host);
      script.emplace(std::move(commands), *scriptHost);
      // The script advances by one Step at the end of each frame. The captures are references to
      // Run's locals, which live through the frame loop.
      engine.SetFrameEndObserver([&] {
        const engine::ScriptStatus state = script->Step();
        if (state == engine::ScriptStatus::Failed) {
          std::fprintf(stderr, "pusulam: script %s: %s\n", options_.script->c_str(),
                       script->failure().c_str());
          status = 1;
        }
        // A finished script and a failed one both end the run; `status` is what tells them apart.
        if (state != engine::ScriptStatus::Running) engine.RequestQuit();
      });
    }

    // Set before the handlers are installed, so a signal that arrives at once already finds the
    // engine.
    running = &engine;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::Log::Info(std::string("pusulam running") + (options_.headless ? " headless" : ""));
    engine.Run(options_.frames);
    // The default actions come back before the pointer is cleared, so a later signal ends the
    // process instead of being swallowed.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    running = nullptr;
    ui::UIController::templates = nullptr;
    core::Logger::SetFirebaseIdSource({});
    engine::Log::Info("pusulam quit after " + std::to_string(engine.time().frameCount()) +
                      " frames");
    return status;
  } catch (const std::exception& error) {
    running = nullptr;
    std::fprintf(stderr, "pusulam: %s\n", error.what());
    // Covers an unknown theme or a missing data folder as well as a std::exception that leaves the
    // frame loop.
    return 1;
  }
}

}  // namespace app
