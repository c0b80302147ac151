#pragma once
// SdlScreenInfo: screen facts on the desktop, read from SDL and the frame
// host's drawing surface. Headless, the display facts fall back to the surface
// and 160 dots per inch.

#include "engine/SdlFrameHost.h"
#include "platform/ScreenInfo.h"

namespace platform {

class SdlScreenInfo final : public ScreenInfo {
 public:
  explicit SdlScreenInfo(const engine::SdlFrameHost& host) : host_(host) {}

  bool IsDesktop() const override { return true; }
  int SurfaceHeight() const override { return host_.height(); }
  float Dpi() const override;
  int NativeDisplayHeight() const override;
  // A desktop has no native screen class; always throws.
  int PhysicalScreenHeight() override;
  // A desktop window has no system bars to hide: it is the app's whole screen.
  bool IsFullScreen() const override { return true; }
  void SetFullScreen() override {}

 private:
  const engine::SdlFrameHost& host_;
};

}  // namespace platform
