/*
 * Answers from SDL's display 0 while its video subsystem runs, otherwise from fallbacks.
 */
#include "platform/SdlScreenInfo.h"

#include <SDL.h>

#include <stdexcept>

namespace platform {

float SdlScreenInfo::Dpi() const {
  float diagonal = 0;
  // A zero diagonal counts as unknown, so the result is above zero.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 &&
      diagonal > 0) {
    return diagonal;
  }
  return 160.0f;
}

int SdlScreenInfo::NativeDisplayHeight() const {
  SDL_DisplayMode mode;
  // mode starts uninitialised; it is read only after SDL fills it.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.h;
  return host_.height();
}

int SdlScreenInfo::PhysicalScreenHeight() {
  throw std::runtime_error("the desktop has no native screen class");
}

}  // namespace platform
