#pragma once
// LayoutTemplates: makes UI objects from the layout templates of
// UIController::templates ("uiElements/<name>") under a given container, and
// finds the two containers overlays go under: the root UI container "Canvas"
// (UIController.canvas) and the overlay layer, the object tagged
// "ImportantCanvas". The made objects belong to the UI tree. A missing
// template, container or component is a fatal layout error: it throws
// (engine::TemplateError for the template, std::logic_error for the rest) and
// leaves nothing alive behind. Main thread only.

#include <string>
#include <typeindex>

#include "engine/GameObject.h"
#include "engine/TemplateLoader.h"

namespace ui {

class LayoutTemplates {
 public:
  // The template "uiElements/<name>" built as the last child of `parent`,
  // keeping the template's own rectangle data.
  static engine::GameObject& Instantiate(const std::string& name, engine::GameObject& parent);
  // The same, and its component of class T (on the made object itself).
  template <class T>
  static T& Instantiate(const std::string& name, engine::GameObject& parent);

  // The root UI container of the screen controller.
  static engine::GameObject& RootContainer();
  // The first object, in tree order, tagged "ImportantCanvas".
  static engine::GameObject& ImportantCanvas();
  // The name T is registered under in the class registry.
  template <class T>
  static std::string ClassName();

 private:
  static std::string RegisteredName(std::type_index type);
};

}  // namespace ui

namespace ui {

template <class T>
T& LayoutTemplates::Instantiate(const std::string& name, engine::GameObject& parent) {
  engine::GameObject& made = Instantiate(name, parent);
  T* component = made.GetComponent<T>();
  if (component == nullptr) {
    made.Destroy();
    throw engine::TemplateError("layout template " + name + " lacks the component it is made for");
  }
  return *component;
}

template <class T>
std::string LayoutTemplates::ClassName() {
  return RegisteredName(std::type_index(typeid(T)));
}

}  // namespace ui
