#pragma once
// UIElement: the base of the small UI classes (controls, labels, themed
// elements). UIElementOf<T> adds `element()`, the component of class T on the
// same object, looked up on first use and then kept. Main thread only.

#include <stdexcept>

#include "core/GameBehaviour.h"
#include "engine/ComponentRef.h"
#include "engine/GameObject.h"

namespace ui {

class UIElement : public core::GameBehaviour {};

template <class T>
class UIElementOf : public UIElement {
 public:
  // Throws std::logic_error when the object has no T.
  T& element() const {
    if (T* kept = element_.get()) return *kept;
    T* found = gameObject().template GetComponent<T>();
    if (found == nullptr)
      throw std::logic_error("UI element without its control on " + gameObject().Path());
    element_.Set(found);
    return *found;
  }
  bool HasElement() const { return gameObject().template GetComponent<T>() != nullptr; }

 private:
  mutable engine::ComponentRef<T> element_;
};

}  // namespace ui
