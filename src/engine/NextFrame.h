#pragma once
// NextFrame: `co_await NextFrame();` resumes the coroutine in the next frame's
// coroutine step, on the main thread.

#include <coroutine>

#include "engine/Scheduler.h"
#include "engine/Task.h"

namespace engine {

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> handle) const {
    Scheduler::Current().ResumeNextFrame(handle, detail::OwnerOf(handle));
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
