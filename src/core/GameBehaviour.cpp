/*
 * Converts pixels to density-independent units: at 320 dpi, 100 pixels give 50.
 */
#include "core/GameBehaviour.h"

#include "platform/Platform.h"
#include "platform/ScreenInfo.h"

namespace core {

float GameBehaviour::ConvertPixelsToDP(float pixels) {
  return pixels / (platform::Platform::screen().Dpi() / 160.0f);
}

}  // namespace core
