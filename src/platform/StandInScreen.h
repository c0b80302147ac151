#pragma once
// StandInScreen: a screen for tests, phone-like unless told otherwise. It
// counts how often the native screen class is asked and can make it fail.

#include <stdexcept>

#include "platform/ScreenInfo.h"

namespace platform {

class StandInScreen final : public ScreenInfo {
 public:
  bool IsDesktop() const override { return desktop; }
  int SurfaceHeight() const override { return surfaceHeight; }
  float Dpi() const override { return dpi; }
  int NativeDisplayHeight() const override { return nativeDisplayHeight; }
  int PhysicalScreenHeight() override {
    ++physicalQueries;
    if (nativeClassFails) throw std::runtime_error("ScreenHelper missing");
    return physicalHeight;
  }
  bool IsFullScreen() const override { return fullScreen; }
  void SetFullScreen() override {
    fullScreen = true;
    ++fullScreenSwitches;
  }

  bool desktop = false;
  int surfaceHeight = 1920;
  int physicalHeight = 2000;
  int nativeDisplayHeight = 1990;
  float dpi = 480;
  bool nativeClassFails = false;
  bool fullScreen = true;
  int physicalQueries = 0;
  int fullScreenSwitches = 0;
};

}  // namespace platform
