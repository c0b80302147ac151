/*
 * Puts a short notice on the overlay layer, or writes its text to the log when that is impossible.
 */
#include "ui/SceneToaster.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui/LayoutTemplates.h"
#include "ui/ToastNotice.h"
#include "ui/UIController.h"

namespace ui {

void SceneToaster::Show(std::string text) {
  if (!engine::Engine::Exists() || UIController::templates == nullptr) {
    engine::Log::Info("notice: " + text);
    return;
  }
  try {
    // Earlier notices go before the new one is made, so a failure below leaves none on screen.
    // Inactive ones are included so that none is left behind.
    for (ToastNotice* earlier : engine::Engine::Current().scene().FindObjectsOfType<ToastNotice>(
             engine::Search::IncludeInactive)) {
      earlier->gameObject().Destroy();
    }
    auto& notice = LayoutTemplates::Instantiate<ToastNotice>("ToastNotice",
                                                             LayoutTemplates::ImportantCanvas());
    notice.SetText(text);
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("a notice cannot be shown (") + error.what() + "): " + text);
  }
}

}  // namespace ui
