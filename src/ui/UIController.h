#pragma once
// UIController: the screen controller. It holds the build's theme (a layout
// field, published for the app's identity), the root UI container "Canvas",
// the history's lastCanvas, and the splash and main-menu screens of the
// initial layout, which it registers when created. Once when first shown it
// shows the splash screen, unless the app was opened by tapping a notification.
// One per scene; main thread only.

#include <functional>

#include "core/Singleton.h"
#include "core/Theme.h"
#include "engine/ComponentRef.h"
#include "engine/ObjectRef.h"
#include "engine/TemplateLibrary.h"

namespace ui {

class UICanvas;

class UIController : public core::Singleton<UIController> {
 public:
  core::Theme theme = core::Theme::Normal;
  engine::ComponentRef<UICanvas> lastCanvas;
  engine::ObjectRef canvas;
  engine::ComponentRef<UICanvas> splashScreenCanvas;
  engine::ComponentRef<UICanvas> mainMenuCanvas;

  // Asks the push intake whether a notification was opened; the app sets it.
  static inline std::function<bool()> openedByNotification;
  // The layout templates screens are made from; the app sets it.
  static inline engine::TemplateLibrary* templates = nullptr;

  // The theme is published from construction on, so that every controller's
  // creation work, whatever its order, sees the layout's value.
  UIController();
  ~UIController() override;
  void Awake() override;
  void Start() override;
  // lastCanvas.Show(); for controls bound in the layout.
  void ShowLastCanvas();

  static void RegisterClass();
};

}  // namespace ui
