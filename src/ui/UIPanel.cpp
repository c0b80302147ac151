/*
 * Switches a panel's object on and off and keeps the registry of panels by name. Show and Hide set
 * the active flag first and call the hook afterwards, so a hook sees the new state.
 */
#include "ui/UIPanel.h"

#include "engine/GameObject.h"
#include "ui/UICanvas.h"

namespace ui {

std::map<std::string, engine::ComponentRef<UIPanel>>& UIPanel::Registry() {
  // Built on first use, so it does not depend on the initialization order of statics elsewhere.
  static std::map<std::string, engine::ComponentRef<UIPanel>> registry;
  return registry;
}

void UIPanel::Register(const std::string& name, UIPanel& panel) {
  Registry()[name].Set(&panel);
}

UIPanel* UIPanel::Registered(const std::string& name) {
  // Uses find because operator[] would add an empty entry for each unknown name.
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.get();
}

void UIPanel::Show() {
  SilentShow();
  OnShow();
}

void UIPanel::SilentShow() {
  gameObject().SetActive(true);
}

void UIPanel::Hide() {
  gameObject().SetActive(false);
  OnHide();
}

void UIPanel::RegisterClass() {
  engine::ClassRegistry::Register<UIPanel>("UIPanel")
      .Method("Show", &UIPanel::Show)
      .Method("SilentShow", &UIPanel::SilentShow)
      .Method("Hide", &UIPanel::Hide);
}

}  // namespace ui
