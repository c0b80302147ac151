/*
 * Builds layout templates under a container and finds the containers that overlays use. Failed
 * lookups in this code throw std::logic_error instead of returning null, so callers can use the
 * returned references directly. The templates and the root container come from UIController, while
 * the overlay layer is searched by tag through the scene.
 */
#include "ui/LayoutTemplates.h"

#include <stdexcept>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/TemplateLibrary.h"
#include "ui/UIController.h"

namespace ui {
namespace {

// Depth first, parent before children: a tagged object wins over its tagged descendants, and one
// child's whole subtree is searched before the next child. An object that is no longer alive
// cannot match.
engine::GameObject* FindTagged(engine::GameObject& object, const std::string& tag) {
  if (object.IsAlive() && object.tag == tag) return &object;
  for (const auto& child : object.children()) {
    if (engine::GameObject* found = FindTagged(*child, tag)) return found;
  }
  return nullptr;
}

}  // namespace

engine::GameObject& LayoutTemplates::Instantiate(const std::string& name,
                                                 engine::GameObject& parent) {
  if (UIController::templates == nullptr) {
    throw std::logic_error("layout template " + name + " cannot be made: no templates");
  }
  // The name "Popup" would be looked up as "uiElements/Popup".
  return UIController::templates->Instantiate(engine::Engine::Current().scene(),
                                              "uiElements/" + name, &parent);
}

engine::GameObject& LayoutTemplates::RootContainer() {
  engine::GameObject* root = UIController::Instance().canvas.get();
  if (root == nullptr) throw std::logic_error("the screen controller has no root UI container");
  return *root;
}

engine::GameObject& LayoutTemplates::ImportantCanvas() {
  for (const auto& top : engine::Engine::Current().scene().roots()) {
    if (engine::GameObject* found = FindTagged(*top, "ImportantCanvas")) return *found;
  }
  throw std::logic_error("no object tagged ImportantCanvas in the scene");
}

std::string LayoutTemplates::RegisteredName(std::type_index type) {
  const engine::ClassInfo* info = engine::ClassRegistry::Find(type);
  if (info == nullptr) throw std::logic_error(std::string("class not registered: ") + type.name());
  return info->name;
}

}  // namespace ui
