#pragma once
// CoroutineOwner: decides whether a suspended coroutine may still resume.
//
// A coroutine that is a member function of a component is owned by that
// component (the compiler hands the object to the promise as the first
// argument); so is a free coroutine whose first parameter is a component. Once
// the owner is destroyed the coroutine is abandoned at its next resumption: its
// frame is destroyed instead of resumed, so it never runs into freed memory.
//
// A coroutine without an owner of its own (a free function, a static member, a
// lambda) lives as long as the coroutine that awaits it: `co_await Wait::While(
// [this] {...})` inside a component's coroutine stops polling once the component
// is gone. Not awaited at all, it runs to its end. Main thread only.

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

  bool OwnerAlive() const {
    if (owned_) {
      auto owner = owner_.lock();
      return owner && owner->IsAlive();
    }
    return awaitedBy_ == nullptr || awaitedBy_->OwnerAlive();
  }

  // The coroutine now awaiting this one (none: no longer awaited). The pointee
  // stays valid while it is suspended in that await.
  void SetAwaitedBy(const CoroutineOwner* awaiting) { awaitedBy_ = awaiting; }

 private:
  std::weak_ptr<const Component> owner_;
  bool owned_ = false;
  const CoroutineOwner* awaitedBy_ = nullptr;
};

}  // namespace engine
