#pragma once
// UIListPanel<TElement, UDataType>: a panel that fills a container with one
// element per data item (rows of a list, cards of a grid). CreateAll replaces
// the elements; DestroyAll removes them.
//
// The element template: `listTemplate` names a layout template under
// "uiElements/" (for example "TestElement" is uiElements/TestElement.json),
// instantiated through UIController::templates, the same library screens come
// from. A template file, not an object of the screen's own tree, because an
// object built from a template cannot be copied: its components' state is not
// kept in a form that can be read back. The template's root carries the
// TElement component; each element keeps the template's own rectangle data
// under `contents`.
//
// Ownership: the elements are objects of the UI tree under `contents`;
// `listObjects` holds weak references in creation order. Destroyed elements
// leave the tree at the end of the frame. Main thread only.
//
// Failures: no template library, no `contents`, or a template whose root has
// no TElement throw std::logic_error; a missing or broken template throws
// engine::TemplateError; what forEach throws reaches the caller. Nothing of
// the failed element is left behind; the elements made before it stay.
//
// A concrete list panel registers its own class and the fields
// "listTemplate" and "contents" (RegisterFields does both).

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ClassRegistry.h"
#include "engine/ComponentRef.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/TemplateLibrary.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace ui {

template <class TElement, class UDataType>
class UIListPanel : public UIPanel {
 public:
  using ForEach = std::function<void(TElement& element, const UDataType& item)>;

  // The element template's name under "uiElements/".
  std::string listTemplate;
  // The container the elements go under.
  engine::ObjectRef contents;
  // The elements created, in order.
  std::vector<engine::ComponentRef<TElement>> listObjects;

  // Destroys the elements, then makes one per item of `list`, in order:
  // instantiates the template under `contents`, calls `forEach(element, item)`
  // when given, and appends the element to listObjects.
  void CreateAll(const std::vector<UDataType>& list, const ForEach& forEach = {});
  // Destroys the object of every element and clears listObjects.
  void DestroyAll();

  // Adds the layout fields to a concrete list panel's registration.
  template <class Derived>
  static void RegisterFields(engine::ClassBuilder<Derived>& builder) {
    builder.Field("listTemplate", static_cast<std::string Derived::*>(&Derived::listTemplate))
        .Field("contents", static_cast<engine::ObjectRef Derived::*>(&Derived::contents));
  }

 protected:
  // One element under `contents`, made from the template.
  TElement& CreateElement();
};

template <class TElement, class UDataType>
void UIListPanel<TElement, UDataType>::CreateAll(const std::vector<UDataType>& list,
                                                 const ForEach& forEach) {
  DestroyAll();
  for (const auto& item : list) {
    TElement& element = CreateElement();
    if (forEach) {
      try {
        forEach(element, item);
      } catch (...) {
        element.gameObject().Destroy();
        throw;
      }
    }
    listObjects.emplace_back(&element);
  }
}

template <class TElement, class UDataType>
void UIListPanel<TElement, UDataType>::DestroyAll() {
  for (const auto& ref : listObjects) {
    if (TElement* element = ref.get()) element->gameObject().Destroy();
  }
  listObjects.clear();
}

template <class TElement, class UDataType>
TElement& UIListPanel<TElement, UDataType>::CreateElement() {
  engine::GameObject* container = contents.get();
  if (container == nullptr)
    throw std::logic_error("list panel without contents on " + gameObject().Path());
  if (UIController::templates == nullptr)
    throw std::logic_error("list panel on " + gameObject().Path() + ": no layout templates");
  engine::GameObject& made = UIController::templates->Instantiate(
      engine::Engine::Current().scene(), "uiElements/" + listTemplate, container);
  auto* element = made.GetComponent<TElement>();
  if (element == nullptr) {
    made.Destroy();
    throw std::logic_error("list template " + listTemplate + " has no element of the list's class");
  }
  return *element;
}

}  // namespace ui
