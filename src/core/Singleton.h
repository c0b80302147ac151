#pragma once
// Singleton<T>: the base of the app's controllers, one registered object per
// controller class. At creation (Awake) the new object becomes the instance;
// an earlier instance of the same class is destroyed, so the newest object
// wins. Subclasses that override Awake call Singleton<T>::Awake() first.
// Main thread only.

#include <memory>
#include <stdexcept>
#include <string>

#include "core/GameBehaviour.h"
#include "engine/GameObject.h"

namespace core {

template <class T>
class Singleton : public GameBehaviour {
 public:
  // The registered instance, or none when there is none or it was destroyed.
  static T* instance() {
    auto locked = instance_.lock();
    return locked && locked->IsAlive() ? static_cast<T*>(locked.get()) : nullptr;
  }
  // The registered instance; throws std::logic_error when there is none.
  static T& Instance() {
    if (T* found = instance()) return *found;
    throw std::logic_error("no " + std::string(typeid(T).name()) + " in the scene");
  }

  void Awake() override { Register(); }

 protected:
  void Register() {
    T* earlier = instance();
    if (earlier != nullptr && earlier != this) earlier->gameObject().Destroy();
    instance_ = weak_from_this();
  }

 private:
  static inline std::weak_ptr<engine::Component> instance_;
};

}  // namespace core
