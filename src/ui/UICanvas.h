#pragma once
// UICanvas: a screen. Exactly one screen type is meant to be visible at a time;
// showing one hides the others, and the one hidden while visible becomes the
// controller's lastCanvas (a one-level history). Screens are found by class
// name in a class-wide registry, created from their layout template on first
// use. Screens belong to the UI tree; the registry does not own them, and an
// entry whose screen was destroyed counts as missing. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "core/GameBehaviour.h"
#include "engine/ComponentRef.h"
#include "engine/Event.h"
#include "ui/UICanvasType.h"

namespace ui {

class UIPanel;

class UICanvas : public core::GameBehaviour {
 public:
  UICanvasType type = UICanvasType::SplashScreen;
  engine::Event<> onCanvasShow;
  engine::Event<> onCanvasHide;
  // Every panel under the screen when it was created, inactive ones included.
  std::vector<engine::ComponentRef<UIPanel>> panels;

  // Registers the screen's panels. Screens that override it call it first.
  void Awake() override;

  // The registered screen `name`; when there is none, instantiates the layout
  // template "uiElements/<name>" under the root container "Canvas", hidden,
  // and registers it. A missing template is a fatal layout error (throws).
  static UICanvas& Find(const std::string& name);
  template <class T>
  static T& Find();
  template <class T>
  static bool IsLoaded();
  static void Register(const std::string& name, UICanvas& canvas);
  // The screen shown last, or none.
  static UICanvas* activeCanvas();

  // SilentShow, then OnShow.
  virtual void Show();
  // Hides every other registered screen type and shows this one, without OnShow.
  void SilentShow();
  void Hide();
  virtual void OnShow() {}
  virtual void OnHide() {}
  // Find(name).Show(); for controls bound in the layout.
  void ShowCanvas(std::string name);

  static void RegisterClass();
  // The class name a screen class is registered under.
  template <class T>
  static std::string NameOf();

 private:
  static std::map<std::string, engine::ComponentRef<UICanvas>>& Registry();
};

}  // namespace ui

#include "engine/ClassRegistry.h"

namespace ui {

template <class T>
std::string UICanvas::NameOf() {
  const engine::ClassInfo* info = engine::ClassRegistry::Find(std::type_index(typeid(T)));
  if (info == nullptr) throw std::logic_error("screen class not registered");
  return info->name;
}

template <class T>
T& UICanvas::Find() {
  T* found = dynamic_cast<T*>(&Find(NameOf<T>()));
  if (found == nullptr) throw std::logic_error("screen " + NameOf<T>() + " has another class");
  return *found;
}

template <class T>
bool UICanvas::IsLoaded() {
  auto it = Registry().find(NameOf<T>());
  return it != Registry().end() && it->second.get() != nullptr;
}

}  // namespace ui
