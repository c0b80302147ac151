#pragma once
// Delay: `co_await Delay(seconds);` resumes the coroutine in the first frame
// whose time is at least `seconds` later, on the main thread. Unscaled time by
// default (it runs while the time scale is 0); a delay of 0 or less does not
// suspend.

#include <coroutine>

#include "engine/Scheduler.h"
#include "engine/Task.h"

namespace engine {

struct Delay {
  explicit Delay(double seconds, TimeKind kind = TimeKind::Unscaled)
      : seconds(seconds), kind(kind) {}

  bool await_ready() const noexcept { return seconds <= 0; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> handle) const {
    Schedule(handle, detail::OwnerOf(handle));
  }
  void await_resume() const noexcept {}

  double seconds;
  TimeKind kind;

 private:
  void Schedule(std::coroutine_handle<> handle, const CoroutineOwner* owner) const;
};

}  // namespace engine
