#pragma once
// Wait: polling waits for the main thread. Each tests its condition, then waits
// a delay on the frame clock (unscaled, so they run while the time scale is 0),
// and tests again; no thread is blocked. A condition that throws ends the wait
// with that error for the awaiting code. Awaited from a component's coroutine,
// a wait stops with that component.

#include <functional>
#include <optional>
#include <type_traits>

#include "engine/Task.h"

namespace core {

class Wait {
 public:
  // Repeats: if `condition` is false, stop (result false); if `eachLoop` is
  // given and returns true, stop (result true); else wait `waitDelayMs`.
  static engine::Task<bool> While(std::function<bool()> condition,
                                  std::function<bool()> eachLoop = {}, int waitDelayMs = 200);

  // Waits as While does for as long as `obj` returns none (a null pointer or an
  // empty optional).
  template <class F>
  static engine::Task<> WhileNull(F obj, int waitDelayMs = 25) {
    co_await While([obj = std::move(obj)]() mutable { return IsNone(obj()); }, {}, waitDelayMs);
  }

  // Waits with a 200 ms delay for as long as `list` returns a list without
  // elements; a function that returns no list (none) ends the wait at once.
  template <class F>
  static engine::Task<> WhileEmpty(F list) {
    co_await While(
        [list = std::move(list)]() mutable {
          auto current = list();
          return !IsNone(current) && current->empty();
        },
        {}, 200);
  }

  // Waits `seconds` × 1000 milliseconds, cut to whole milliseconds.
  static engine::Task<> Seconds(float seconds);

 private:
  template <class V>
  static bool IsNone(const V& value) {
    if constexpr (std::is_pointer_v<V> || std::is_null_pointer_v<V>) {
      return value == nullptr;
    } else {
      return !static_cast<bool>(value);
    }
  }
};

}  // namespace core
