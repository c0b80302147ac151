/*
 * Publishes the theme for the controller's lifetime, fills the screen registry and opens the first
 * screen. Awake registers the screens linked in the layout under fixed names, so that Find in
 * Start returns the linked splash screen instead of building one from a template.
 */
#include "ui/UIController.h"

#include "core/AppTheme.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "ui/UICanvas.h"

namespace ui {

UIController::UIController() {
  core::AppTheme::Publish(&theme);
}

UIController::~UIController() {
  core::AppTheme::Withdraw(&theme);
}

void UIController::Awake() {
  Register();
  // A container set in the layout wins; the search by name is the fallback.
  if (canvas.get() == nullptr) canvas.Set(engine::Engine::Current().scene().Find("Canvas"));
  if (UICanvas* splash = splashScreenCanvas.get())
    UICanvas::Register("SplashScreenCanvas", *splash);
  if (UICanvas* menu = mainMenuCanvas.get()) UICanvas::Register("MainMenuCanvas", *menu);
  engine::Engine::Current().SetTargetFrameRate(60);
}

void UIController::Start() {
  // The callback is optional; when it is unset, the splash screen is shown.
  const bool notification = openedByNotification && openedByNotification();
  if (!notification) UICanvas::Find("SplashScreenCanvas").Show();
}

void UIController::ShowLastCanvas() {
  if (UICanvas* last = lastCanvas.get()) last->Show();
}

void UIController::RegisterClass() {
  engine::ClassRegistry::Register<UIController>("UIController")
      .Field("theme", &UIController::theme)
      .Field("canvas", &UIController::canvas)
      .Field("splashScreenCanvas", &UIController::splashScreenCanvas)
      .Field("mainMenuCanvas", &UIController::mainMenuCanvas)
      .Method("ShowLastCanvas", &UIController::ShowLastCanvas);
}

}  // namespace ui
