/*
 * Gathers a collection's panels and switches between them. Start and the switching calls pass
 * through GatherOnce, so whichever comes first fills the list and the others reuse it, while a
 * direct GetPanels call gathers again.
 */
#include "ui/UIPanelCollection.h"

#include <typeindex>
#include <variant>

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace ui {

void UIPanelCollection::Start() {
  GatherOnce();
  isStarted = true;
}

void UIPanelCollection::GetPanels() {
  // Set before the early return, so a list that came from the layout counts as gathered too.
  gathered_ = true;
  if (!getPanelsFromChildAutomatically) return;
  panels.clear();
  for (const auto& child : gameObject().children()) {
    // A destroyed child can still be in the tree until the frame ends.
    if (!child->IsAlive()) continue;
    UIPanel* panel = child->GetComponent<UIPanel>();
    if (panel != nullptr && panel != this) panels.emplace_back(panel);
  }
}

void UIPanelCollection::GatherOnce() {
  if (!gathered_) GetPanels();
}

void UIPanelCollection::HideAll() {
  // Iterates over a copy, because Hide runs OnHide, which may change the list.
  const auto list = panels;
  for (const auto& ref : list) {
    if (UIPanel* panel = ref.get()) panel->Hide();
  }
}

void UIPanelCollection::Switch(const std::string& name) {
  GatherOnce();
  const auto list = panels;
  for (const auto& ref : list) {
    UIPanel* panel = ref.get();
    if (panel == nullptr) continue;
    // Object names need not be unique: two panels with the same name are both shown.
    if (panel->gameObject().name() == name) {
      panel->Show();
    } else {
      panel->Hide();
    }
  }
}

UIPanel* UIPanelCollection::Switch(int index) {
  GatherOnce();
  // Runs before the range check, so a bad index leaves every panel hidden.
  HideAll();
  if (index < 0 || static_cast<size_t>(index) >= panels.size()) {
    engine::Log::Warning("Given index was out of the range.");
    return nullptr;
  }
  // Reads the live list, so changes made by an OnHide during HideAll count here.
  UIPanel* panel = panels[static_cast<size_t>(index)].get();
  if (panel != nullptr) panel->Show();
  return panel;
}

void UIPanelCollection::SwitchFromLayout(const engine::MessageArgument& nameOrIndex) {
  // Only a real integer selects by index; the text "2" is looked up as an object name.
  if (const int* index = std::get_if<int>(&nameOrIndex)) {
    Switch(*index);
  } else {
    Switch(engine::ArgumentAsString(nameOrIndex));
  }
}

std::string UIPanelCollection::ClassName(const std::type_info& type) {
  const engine::ClassInfo* info = engine::ClassRegistry::Find(std::type_index(type));
  // An unregistered class falls back to the compiler's own type name, which varies between
  // platforms.
  return info != nullptr ? info->name : type.name();
}

void UIPanelCollection::RegisterClass() {
  engine::ClassRegistry::Register<UIPanelCollection>("UIPanelCollection")
      .Base<UIPanel>()
      .Field("getPanelsFromChildAutomatically", &UIPanelCollection::getPanelsFromChildAutomatically)
      .Field("panels", &UIPanelCollection::panels)
      .Method("Switch", &UIPanelCollection::SwitchFromLayout)
      .Method("GetPanels", &UIPanelCollection::GetPanels);
}

}  // namespace ui
