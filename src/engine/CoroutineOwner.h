#pragma once
// CoroutineOwner: the object a coroutine belongs to. A coroutine that is a member
// function of a component is owned by that component (the compiler hands the
// object to the promise as the first argument); so is a free coroutine whose
// first parameter is a component. Once the owner is destroyed the coroutine is
// abandoned at its next resumption: its frame is destroyed instead of resumed.
// Other coroutines have no owner and always resume. Main thread only.

#include <memory>
#include <type_traits>

#include "engine/Component.h"

namespace engine {

class CoroutineOwner {
 public:
  CoroutineOwner() = default;
  template <class First, class... Rest>
  explicit CoroutineOwner(First& first, Rest&...) {
    using Bare = std::remove_cv_t<First>;
    if constexpr (std::is_base_of_v<Component, Bare>) {
      owner_ = static_cast<const Component&>(first).weak_from_this();
      owned_ = true;
    }
  }

  // True for unowned coroutines and while the owner is alive.
  bool OwnerAlive() const {
    if (!owned_) return true;
    auto owner = owner_.lock();
    return owner && owner->IsAlive();
  }

 private:
  std::weak_ptr<const Component> owner_;
  bool owned_ = false;
};

}  // namespace engine
