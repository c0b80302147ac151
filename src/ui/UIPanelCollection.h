#pragma once
// UIPanelCollection: a panel that holds other panels and shows one of them at a
// time (tabs, steps of a flow). Its `panels` come from the layout, or, when
// `getPanelsFromChildAutomatically` is set, from its direct children, gathered
// once: when first shown, or on the first Switch before that. The collection
// does not own its panels (they are objects of the UI tree); a panel that is
// gone is skipped. Main thread only.
//
// Failures: Switch(index) outside the list logs a warning and returns none;
// Switch<T>() with no panel of class T throws std::runtime_error.

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ComponentRef.h"
#include "engine/MessageArgument.h"
#include "ui/UIPanel.h"

namespace ui {

class UIPanelCollection : public UIPanel {
 public:
  bool getPanelsFromChildAutomatically = false;
  std::vector<engine::ComponentRef<UIPanel>> panels;
  // Set once the collection has been shown.
  bool isStarted = false;

  // Gathers the panels once, then marks the collection started. Subclasses
  // that override it call it first.
  void Start() override;

  // When getPanelsFromChildAutomatically is set, replaces `panels` by the
  // panels on the direct children, in child order (children without a panel
  // are left out). Otherwise keeps the layout's list.
  void GetPanels();

  // Shows the panels whose object name is `name` and hides all others.
  void Switch(const std::string& name);
  // Hides every panel, then shows panels[index] and returns it; outside the
  // list logs "Given index was out of the range." and returns none.
  UIPanel* Switch(int index);
  // Shows every panel that is a T (subclasses included) and hides the others;
  // returns the last T shown. Throws std::runtime_error "Panel '<class>'
  // couldn't found." when none is a T (all panels are hidden by then).
  template <class T>
  T& Switch();
  // Switch(index) as a T; none when out of range or another class.
  template <class T>
  T* Switch(int index);

  // The layout's "Switch" binding: an integer argument switches by index,
  // any other by object name.
  void SwitchFromLayout(const engine::MessageArgument& nameOrIndex);

  static void RegisterClass();

 private:
  void GatherOnce();
  void HideAll();
  static std::string ClassName(const std::type_info& type);

  bool gathered_ = false;
};

template <class T>
T& UIPanelCollection::Switch() {
  GatherOnce();
  T* last = nullptr;
  const auto list = panels;  // Show and Hide run panel code that may change the list
  for (const auto& ref : list) {
    UIPanel* panel = ref.get();
    if (panel == nullptr) continue;
    if (T* typed = dynamic_cast<T*>(panel)) {
      typed->Show();
      last = typed;
    } else {
      panel->Hide();
    }
  }
  if (last == nullptr)
    throw std::runtime_error("Panel '" + ClassName(typeid(T)) + "' couldn't found.");
  return *last;
}

template <class T>
T* UIPanelCollection::Switch(int index) {
  return dynamic_cast<T*>(Switch(index));
}

}  // namespace ui
