/*
 * Looks up the installed toaster at each call and falls back to an info line in the log.
 */
#include "platform/Toaster.h"

#include "engine/Log.h"
#include "platform/Platform.h"

namespace platform {

void Toaster::ShowOrLog(std::string text) {
  if (Toaster* toaster = Platform::installed().toaster) {
    toaster->Show(std::move(text));
    return;
  }
  engine::Log::Info("notice: " + text);
}

}  // namespace platform
