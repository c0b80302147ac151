#pragma once
// Task<T>: the result of an asynchronous operation written as a C++20 coroutine.
//
// - It starts at once, like a started task: calling the coroutine runs it up to
//   its first suspension. Not awaiting the Task leaves it running.
// - It may be awaited once (co_await) by another coroutine; the awaiting code
//   resumes on the main thread from the frame loop, never from inside the code
//   that completed the task. An exception thrown by the task reaches the
//   awaiting code.
// - A member coroutine of a component is owned by it, and a coroutine without an
//   owner lives as long as the coroutine awaiting it (CoroutineOwner). Once the
//   owner is destroyed the coroutine is abandoned at its next resumption, and
//   whoever awaits it gets TaskAbandoned.
// - An exception that nobody observes is written to the error log.
//
// Coroutine frames live and run on the main thread only.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/CoroutineOwner.h"
#include "engine/Scheduler.h"

namespace engine {

// The error an awaiting coroutine gets when the task it awaits was abandoned.
class TaskAbandoned : public std::runtime_error {
 public:
  TaskAbandoned() : std::runtime_error("the operation was abandoned: its object is gone") {}
};

template <class T = void>
class Task;

namespace detail {

struct TaskStateBase {
  bool done = false;
  bool handleDropped = false;
  bool observed = false;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
  const CoroutineOwner* continuationOwner = nullptr;
  // The running coroutine's own promise; none once its frame is gone.
  CoroutineOwner* promise = nullptr;

  // Called once when the coroutine's frame goes away, finished or abandoned.
  void Finish();
  void ReportIfUnobserved() const;
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase {};

template <class P>
const CoroutineOwner* OwnerOf(std::coroutine_handle<P> handle) {
  if constexpr (std::is_base_of_v<CoroutineOwner, P>) {
    return &handle.promise();
  } else {
    return nullptr;
  }
}

template <class T>
struct PromiseBase : CoroutineOwner {
  PromiseBase() { state->promise = this; }
  template <class First, class... Rest>
  explicit PromiseBase(First& first, Rest&... rest) : CoroutineOwner(first, rest...) {
    state->promise = this;
  }

  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;
  ~PromiseBase() {
    // Reached after the body ran to its end, or when the frame is destroyed
    // while suspended (abandoned).
    if (!finishedBody) state->error = std::make_exception_ptr(TaskAbandoned());
    state->promise = nullptr;
    state->Finish();
  }

  Task<T> get_return_object();
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() {
    state->error = std::current_exception();
    finishedBody = true;
  }

  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  bool finishedBody = false;
};

template <class T>
struct Promise : PromiseBase<T> {
  using PromiseBase<T>::PromiseBase;
  template <class U>
  void return_value(U&& value) {
    this->state->value.emplace(std::forward<U>(value));
    this->finishedBody = true;
  }
};

template <>
struct Promise<void> : PromiseBase<void> {
  using PromiseBase<void>::PromiseBase;
  void return_void() { this->finishedBody = true; }
};

}  // namespace detail

template <class T>
class Task {
 public:
  using promise_type = detail::Promise<T>;

  Task(Task&& other) noexcept : state_(std::move(other.state_)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  bool IsDone() const { return state_ && state_->done; }
  bool HasFailed() const { return IsDone() && state_->error != nullptr; }

  // The result of a finished task (rethrows its exception). For code that polls
  // instead of awaiting, such as tests.
  T Result() {
    if (!IsDone()) throw std::logic_error("Task::Result on a task that has not finished");
    state_->observed = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return std::move(*state_->value);
  }

  auto operator co_await() && noexcept { return Awaiter{state_}; }
  auto operator co_await() & noexcept { return Awaiter{state_}; }

 private:
  friend struct detail::PromiseBase<T>;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  struct Awaiter {
    std::shared_ptr<detail::TaskState<T>> state;

    bool await_ready() const noexcept { return state->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
      if (state->continuation) throw std::logic_error("a Task can be awaited only once");
      state->continuation = handle;
      state->continuationOwner = detail::OwnerOf(handle);
      if (state->promise != nullptr) state->promise->SetAwaitedBy(state->continuationOwner);
    }
    T await_resume() {
      state->observed = true;
      if (state->error) std::rethrow_exception(state->error);
      if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
  };

  void Release() {
    if (!state_) return;
    state_->handleDropped = true;
    if (state_->done && !state_->continuation) state_->ReportIfUnobserved();
    state_.reset();
  }

  std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> detail::PromiseBase<T>::get_return_object() {
  return Task<T>(state);
}

// A task that has already finished with `value`.
template <class T>
Task<std::decay_t<T>> FromResult(T value) {
  co_return value;
}
Task<> CompletedTask();

}  // namespace engine
