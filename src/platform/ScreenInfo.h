#pragma once
// ScreenInfo: what the app asks the platform about the screen. Main thread only.

namespace platform {

class ScreenInfo {
 public:
  virtual ~ScreenInfo() = default;
  // True on a desktop build: the drawing surface is the whole screen there.
  virtual bool IsDesktop() const = 0;
  // Height in pixels of the app's drawing surface.
  virtual int SurfaceHeight() const = 0;
  virtual float Dpi() const = 0;
  // The main display's native height in pixels.
  virtual int NativeDisplayHeight() const = 0;
  // The phone's full physical screen height, system bars and camera cut-out
  // included, from the app's native screen class. Throws std::runtime_error
  // when that class is missing or fails.
  virtual int PhysicalScreenHeight() = 0;
  // Whether the app covers the whole screen (no system bars shown), and the
  // switch back to that mode.
  virtual bool IsFullScreen() const = 0;
  virtual void SetFullScreen() = 0;
};

}  // namespace platform
