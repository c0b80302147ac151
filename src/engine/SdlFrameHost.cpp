/*
 * Connects SDL to the engine for a visible window or an off-screen surface. The constructor starts
 * SDL, makes the renderer, builds the font and sprite libraries and the painter on top of it, and
 * installs the libraries for text measuring and sprite lookup. PollEvents empties SDL's queue into
 * the engine and its EventSystem, and Render clears, draws the UI and presents. Both pass on the
 * current output size first, and pointer positions are converted to the same pixels. The
 * destructor takes everything down in dependency order.
 */
#include "engine/SdlFrameHost.h"

#include <SDL_image.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// SDL keeps just its latest error message, so call this straight after the failing call, before
// another SDL call can replace the text.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

SdlFrameHost::SdlFrameHost(const Options& options) : options_(options) {
  // The app installs its own SIGINT and SIGTERM handlers.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Headless starts no SDL subsystem: a software renderer on a plain surface needs neither video
  // nor events.
  const Uint32 systems = options.mode == Mode::Window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0;
  if (SDL_Init(systems) != 0) Fail("SDL_Init");
  if (options.mode == Mode::Headless) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                  SDL_PIXELFORMAT_RGBA32));
    if (!surface_) Fail("SDL_CreateRGBSurfaceWithFormat");
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) Fail("SDL_CreateSoftwareRenderer");
  } else {
    OpenWindow(options);
  }
  // The painter keeps references to both libraries, so they are built first, and all of them need
  // the renderer made above.
  fonts_ = std::make_unique<FontLibrary>();
  sprites_ = std::make_unique<SpriteLibrary>(renderer_.get(), options.sprites, options.surfaceWork);
  painter_ = std::make_unique<SdlPainter>(renderer_.get(), *fonts_, *sprites_, options.surfaceWork);
  TextMetrics::Install(fonts_.get());
  SpriteCatalog::Install(sprites_.get());
  if (window_) SDL_StartTextInput();
}

void SdlFrameHost::OpenWindow(const Options& options) {
  window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) Fail("SDL_CreateWindow");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!renderer_) {
    // Logged before the second attempt, which could overwrite SDL's message about the first.
    Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) Fail("SDL_CreateRenderer");
}

// The installed pointers are withdrawn before the libraries they point to are freed. Textures
// belong to the renderer, so their holders go before it, and the software renderer draws into
// surface_, so the surface goes after it. The explicit resets are needed because members are
// otherwise destroyed after this body, when SDL_Quit has already run.
SdlFrameHost::~SdlFrameHost() {
  TextMetrics::Install(nullptr);
  SpriteCatalog::Install(nullptr);
  painter_.reset();
  sprites_.reset();
  fonts_.reset();
  renderer_.reset();
  surface_.reset();
  window_.reset();
  SDL_Quit();
}

void SdlFrameHost::PollEvents(Engine& engine) {
  const SDL_Point size = OutputSize();
  engine.ui().SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
  EventSystem& input = engine.ui().events();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
          input.PointerDown(ToSurface(event.button.x, event.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
          input.PointerUp(ToSurface(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION:
        // Plain hovering is dropped; movement matters to the UI just while a press is under way or
        // the left button is held.
        if (input.IsPointerPressed() || (event.motion.state & SDL_BUTTON_LMASK) != 0)
          input.PointerMove(ToSurface(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        // The position is asked of SDL in window coordinates, then converted like that of a click.
        // preciseY keeps the fractions that smooth wheels and touchpads send.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        input.Scroll(ToSurface(x, y), event.wheel.preciseY);
        break;
      }
      case SDL_TEXTINPUT:
        input.TextInput(event.text.text);
        break;
      case SDL_KEYDOWN:
        HandleKey(event.key, engine);
        break;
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

// Resizing needs no case here, since the output size is read afresh in PollEvents and Render.
void SdlFrameHost::HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine) {
  if (event.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetPaused(true);
  if (event.event == SDL_WINDOWEVENT_RESTORED) engine.SetPaused(false);
}

// Handles editing and navigation keys; typed characters arrive separately as SDL_TEXTINPUT.
// Auto-repeat passes through, so holding Backspace or an arrow keeps working. `control` also
// accepts the Command key, which SDL reports as KMOD_GUI.
void SdlFrameHost::HandleKey(const SDL_KeyboardEvent& event, Engine& engine) {
  EventSystem& input = engine.ui().events();
  const bool shift = (event.keysym.mod & KMOD_SHIFT) != 0;
  const bool control = (event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      // Repeats are ignored, so holding the key down counts as one step back.
      if (event.repeat == 0) input.BackKey();
      break;
    case SDLK_BACKSPACE:
      input.KeyPress(Key::Backspace, shift);
      break;
    case SDLK_DELETE:
      input.KeyPress(Key::Delete, shift);
      break;
    case SDLK_LEFT:
      input.KeyPress(Key::Left, shift);
      break;
    case SDLK_RIGHT:
      input.KeyPress(Key::Right, shift);
      break;
    case SDLK_UP:
      input.KeyPress(Key::Up, shift);
      break;
    case SDLK_DOWN:
      input.KeyPress(Key::Down, shift);
      break;
    case SDLK_HOME:
      input.KeyPress(Key::Home, shift);
      break;
    case SDLK_END:
      input.KeyPress(Key::End, shift);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      input.KeyPress(Key::Enter, shift);
      break;
    case SDLK_a:
      if (control) input.KeyPress(Key::SelectAll, false);
      break;
    default:
      break;
  }
}

// Scales by output size over window size: in a 540 wide window with a 1080 wide output, x 100
// becomes 100 * 1080 / 540 = 200. A zero window size leaves the coordinate as it is instead of
// dividing by zero.
Vector2 SdlFrameHost::ToSurface(int x, int y) const {
  if (!window_) return {static_cast<float>(x), static_cast<float>(y)};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  const SDL_Point out = OutputSize();
  return {w > 0 ? x * float(out.x) / w : float(x), h > 0 ? y * float(out.y) / h : float(y)};
}

void SdlFrameHost::Render(Engine& engine) {
  const SDL_Point size = OutputSize();
  engine.ui().SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
  const Color& c = options_.background;
  SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_.get());
  // BeginFrame takes in finished text before the UI draws, so it can appear in this frame;
  // EndFrame comes last because it advances the frame count that the caches age by.
  painter_->BeginFrame();
  engine.ui().Draw(*painter_);
  SDL_RenderPresent(renderer_.get());
  painter_->EndFrame();
}

SDL_Point SdlFrameHost::OutputSize() const {
  // The configured size is the starting value, so it stands if SDL does not fill one in.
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
  // The steps run left to right and stop at the first failure, so the pixels are read just when
  // the surface exists, and the message logged belongs to the step that failed.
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
