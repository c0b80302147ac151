#pragma once
// UIPanel: a part of a screen that is shown and hidden on its own. Each panel
// is registered by class name in a class-wide registry when its screen is
// created (a later panel of the same class replaces an earlier one); the
// registry does not own panels, and an entry whose panel is gone counts as
// missing. `parentObject` is the screen that registered it. Main thread only.

#include <map>
#include <stdexcept>
#include <string>

#include "core/GameBehaviour.h"
#include "engine/ComponentRef.h"

namespace ui {

class UICanvas;

class UIPanel : public core::GameBehaviour {
 public:
  engine::ComponentRef<UICanvas> parentObject;

  // Activates the panel, then OnShow.
  virtual void Show();
  // Activates the panel only.
  void SilentShow();
  // Deactivates the panel, then OnHide, also when it was hidden already.
  virtual void Hide();
  virtual void OnShow() {}
  virtual void OnHide() {}

  // The panel registered under T's class name; else any active panel of class
  // T in the scene; else none.
  template <class T>
  static T* Find();
  static void Register(const std::string& name, UIPanel& panel);
  // The registered panel `name`, or none.
  static UIPanel* Registered(const std::string& name);

  static void RegisterClass();

 private:
  static std::map<std::string, engine::ComponentRef<UIPanel>>& Registry();
};

// A panel whose screen is of class TCanvas.
template <class TCanvas>
class UIPanelOf : public UIPanel {
 public:
  // parentObject as TCanvas; throws std::logic_error when it is another class
  // or missing.
  TCanvas& parent() const {
    auto* typed = dynamic_cast<TCanvas*>(parentObject.get());
    if (typed == nullptr) throw std::logic_error("panel's screen is missing or of another class");
    return *typed;
  }
};

}  // namespace ui

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace ui {

template <class T>
T* UIPanel::Find() {
  const engine::ClassInfo* info = engine::ClassRegistry::Find(std::type_index(typeid(T)));
  if (info != nullptr) {
    if (auto* typed = dynamic_cast<T*>(Registered(info->name))) return typed;
  }
  return engine::Engine::Current().scene().FindObjectOfType<T>(engine::Search::ActiveOnly);
}

}  // namespace ui
