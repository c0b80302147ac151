#include "engine/SdlFrameHost.h"

#include <SDL_image.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

SdlFrameHost::SdlFrameHost(const Options& options) : options_(options) {
  // The app installs its own SIGINT and SIGTERM handlers.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const Uint32 systems = options.mode == Mode::Window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0;
  if (SDL_Init(systems) != 0) Fail("SDL_Init");
  if (options.mode == Mode::Headless) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                  SDL_PIXELFORMAT_RGBA32));
    if (!surface_) Fail("SDL_CreateRGBSurfaceWithFormat");
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) Fail("SDL_CreateSoftwareRenderer");
    return;
  }
  window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) Fail("SDL_CreateWindow");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!renderer_) {
    Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) Fail("SDL_CreateRenderer");
}

SdlFrameHost::~SdlFrameHost() {
  renderer_.reset();
  surface_.reset();
  window_.reset();
  SDL_Quit();
}

void SdlFrameHost::PollEvents(Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        engine.RequestQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        engine.SetPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        engine.SetPaused(false);
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window, engine);
        break;
      default:
        break;
    }
  }
}

void SdlFrameHost::HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine) {
  if (event.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetPaused(true);
  if (event.event == SDL_WINDOWEVENT_RESTORED) engine.SetPaused(false);
}

void SdlFrameHost::Render(Engine& /*engine*/) {
  const Color& c = options_.background;
  SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_.get());
  SDL_RenderPresent(renderer_.get());
}

SDL_Point SdlFrameHost::OutputSize() const {
  SDL_Point size{options_.width, options_.height};
  SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y);
  return size;
}

int SdlFrameHost::width() const {
  return OutputSize().x;
}

int SdlFrameHost::height() const {
  return OutputSize().y;
}

bool SdlFrameHost::SaveScreenshot(const std::string& path) const {
  const int w = width();
  const int h = height();
  std::unique_ptr<SDL_Surface, SdlDeleter> shot(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!shot ||
      SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                           shot->pitch) != 0 ||
      IMG_SavePNG(shot.get(), path.c_str()) != 0) {
    Log::Error("screenshot " + path + " failed: " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
