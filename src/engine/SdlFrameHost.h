#pragma once
// SdlFrameHost: the SDL2 side of the frame loop. In a window it turns window and
// app events into engine calls (close: quit; minimise, or the phone sending the
// app to the background: pause; restore: resume), the mouse, wheel, keys and
// typed text into UI input (Escape and the phone's back key are the back key),
// and draws the UI each frame. Headless it draws into an off-screen surface with SDL's software
// renderer, so no display is needed. Owned by the app's main(); main thread only.
// Failure: the constructor throws std::runtime_error with SDL's message.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/FontLibrary.h"
#include "engine/FrameHost.h"
#include "engine/SdlPainter.h"
#include "engine/SpriteLibrary.h"
#include "engine/SurfaceWorker.h"

namespace engine {

class SdlFrameHost final : public FrameHost {
 public:
  enum class Mode { Window, Headless };

  struct Options {
    Mode mode = Mode::Window;
    int width = 540;
    int height = 960;
    std::string title = "Pusulam";
    Color background{0xF4, 0xF6, 0xF9, 0xFF};
    // The folder of the shipped pictures.
    std::filesystem::path sprites;
    // Where text and pictures new to a frame are made: on workers, shown a
    // frame or two later, so that no frame waits (the app on a screen); or
    // Inline, in the frame that asks, so that every frame is drawn in full
    // whatever the speed of the machine (headless runs, whose frames follow
    // each other at once and whose screenshots must not depend on timing).
    SurfaceWorker::Mode surfaceWork = SurfaceWorker::Mode::Background;
  };

  explicit SdlFrameHost(const Options& options);
  SdlFrameHost(const SdlFrameHost&) = delete;
  SdlFrameHost& operator=(const SdlFrameHost&) = delete;
  ~SdlFrameHost() override;

  void PollEvents(Engine& engine) override;
  void Render(Engine& engine) override;

  // Size of the drawing surface in pixels.
  int width() const;
  int height() const;
  // Whether the last frame drew everything as it finally looks: no text run
  // or picture it asked for still waits for a worker.
  bool settled() const { return painter_->settled(); }
  // Writes what was drawn last as a PNG file; false (and a log line) on failure.
  bool SaveScreenshot(const std::string& path) const;

 private:
  struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };

  void OpenWindow(const Options& options);
  void HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine);
  void HandleKey(const SDL_KeyboardEvent& event, Engine& engine);
  // A window position in drawing-surface pixels (they differ on high-DPI screens).
  Vector2 ToSurface(int x, int y) const;
  SDL_Point OutputSize() const;

  Options options_;
  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  std::unique_ptr<SDL_Surface, SdlDeleter> surface_;  // headless only
  std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SpriteLibrary> sprites_;
  std::unique_ptr<SdlPainter> painter_;
};

}  // namespace engine
