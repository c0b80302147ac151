#pragma once
// ComponentRef<T>: a weak reference to a component of class T, as a field set
// from a layout template (a relative path to the object that carries it) or in
// code. Empty once the component is gone.

#include <memory>

#include "engine/Component.h"

namespace engine {

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  explicit ComponentRef(T* component) { Set(component); }
  void Set(T* component) {
    handle_ = component ? std::weak_ptr<Component>(component->weak_from_this())
                        : std::weak_ptr<Component>();
  }
  T* get() const {
    auto locked = handle_.lock();
    return locked && locked->IsAlive() ? dynamic_cast<T*>(locked.get()) : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::weak_ptr<Component> handle_;
};

}  // namespace engine
