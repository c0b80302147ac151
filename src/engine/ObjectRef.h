#pragma once
// ObjectRef: a weak reference to a scene object, as a component field set from a
// layout template by relative path. Empty once the object is gone.

#include <memory>

#include "engine/GameObject.h"

namespace engine {

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(GameObject* object) { Set(object); }
  void Set(GameObject* object) {
    handle_ = object ? object->weak_from_this() : std::weak_ptr<GameObject>();
  }
  // The object while it is alive, else none.
  GameObject* get() const {
    auto locked = handle_.lock();
    return locked && locked->IsAlive() ? locked.get() : nullptr;
  }
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::weak_ptr<GameObject> handle_;
};

}  // namespace engine
