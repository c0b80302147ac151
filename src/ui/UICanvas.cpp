/*
 * Keeps screens in a map by name and switches between them. Find returns a live registered screen
 * or builds one from its template; SilentShow hides the registered screens of other types,
 * activates its own object and records it as the active one; Hide hands a visible screen to the
 * controller as lastCanvas. The map and the active screen are references that can come back null,
 * so they are checked at each use.
 */
#include "ui/UICanvas.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/TemplateLoader.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace ui {
namespace {

engine::ComponentRef<UICanvas>& Active() {
  static engine::ComponentRef<UICanvas> active;
  return active;
}

}  // namespace

std::map<std::string, engine::ComponentRef<UICanvas>>& UICanvas::Registry() {
  static std::map<std::string, engine::ComponentRef<UICanvas>> registry;
  return registry;
}

void UICanvas::Register(const std::string& name, UICanvas& canvas) {
  Registry()[name].Set(&canvas);
}

UICanvas* UICanvas::activeCanvas() {
  return Active().get();
}

UICanvas& UICanvas::Find(const std::string& name) {
  if (auto it = Registry().find(name); it != Registry().end() && it->second)
    return *it->second.get();
  UIController& controller = UIController::Instance();
  if (UIController::templates == nullptr || controller.canvas.get() == nullptr) {
    throw std::logic_error("screen " + name + " cannot be made: no templates or no root container");
  }
  engine::GameObject& made = UIController::templates->Instantiate(
      engine::Engine::Current().scene(), "uiElements/" + name, controller.canvas.get());
  auto* screen = made.GetComponent<UICanvas>();
  if (screen == nullptr) {
    // The object already exists here, so it is destroyed before the throw rather than left under
    // the root container.
    made.Destroy();
    throw engine::TemplateError("layout template " + name + " has no screen component");
  }
  made.SetActive(false);
  Register(name, *screen);
  return *screen;
}

void UICanvas::Awake() {
  for (UIPanel* panel :
       gameObject().GetComponentsInChildren<UIPanel>(engine::Search::IncludeInactive)) {
    panels.emplace_back(panel);
    panel->parentObject.Set(this);
    // A panel of an unregistered class has no name to be found by.
    if (const engine::ClassInfo* info = panel->Class()) UIPanel::Register(info->name, *panel);
  }
}

void UICanvas::Show() {
  SilentShow();
  OnShow();
}

void UICanvas::SilentShow() {
  // Copy: hiding may make more screens.
  const auto registry = Registry();
  for (const auto& [name, ref] : registry) {
    UICanvas* other = ref.get();
    // Comparing types also spares this screen itself, which is in the copy too when it is
    // registered.
    if (other != nullptr && other->type != type) other->Hide();
  }
  gameObject().SetActive(true);
  // Set before the event, so listeners of onCanvasShow already see this screen as activeCanvas.
  Active().Set(this);
  onCanvasShow.Invoke();
}

void UICanvas::Hide() {
  // Read before SetActive clears it. Hiding a hidden screen still raises onCanvasHide, but must
  // neither overwrite lastCanvas nor run OnHide.
  const bool wasActive = gameObject().ActiveSelf();
  if (wasActive) {
    if (UIController* controller = UIController::instance()) controller->lastCanvas.Set(this);
  }
  gameObject().SetActive(false);
  onCanvasHide.Invoke();
  if (wasActive) OnHide();
}

void UICanvas::ShowCanvas(std::string name) {
  Find(name).Show();
}

void UICanvas::RegisterClass() {
  engine::ClassRegistry::Register<UICanvas>("UICanvas")
      .Field("type", &UICanvas::type)
      .Field("onCanvasShow", &UICanvas::onCanvasShow)
      .Field("onCanvasHide", &UICanvas::onCanvasHide)
      .Method("ShowCanvas", &UICanvas::ShowCanvas)
      .Method("Show", &UICanvas::Show)
      .Method("Hide", &UICanvas::Hide);
}

}  // namespace ui
