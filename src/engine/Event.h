#pragma once
// Event<Args...>: a multicast event. Handlers bound in the layout
// (PersistentCall) run first, in their order, then the listeners added in code.
// Main thread only. A listener added or removed while the event runs takes
// effect from the next Invoke.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/PersistentCall.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  ListenerId AddListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  // Removes the listeners added in code; layout bindings stay.
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size() + persistentCalls.size(); }

  void Invoke(Args... args) const {
    const auto persistent = persistentCalls;
    for (const auto& call : persistent)
      call.Invoke();
    const auto listeners = listeners_;
    for (const auto& entry : listeners)
      entry.second(args...);
  }

  std::vector<PersistentCall> persistentCalls;

 private:
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace engine
