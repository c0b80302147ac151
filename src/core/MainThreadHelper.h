#pragma once
// MainThreadHelper: the dispatcher through which any thread hands work to the
// main thread. Queued actions and routines run exactly once, in queue order,
// during the dispatcher's next per-frame call; whatever is queued while that
// call runs waits for the following frame.
//
// One dispatcher object lives in the scene for the whole run. The first one
// registers; a later one destroys its own object (the first stays).
// Enqueue may be called from any thread; the queue has its own lock.
// Failure: an action or routine that throws is logged and the others still run.

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"

namespace core {

class MainThreadHelper : public engine::Component {
 public:
  // A step-wise routine: a coroutine started on the main thread.
  using Routine = std::function<engine::Task<>()>;

  // Queues a plain action (returning nothing) or a routine (returning a Task)
  // on the registered dispatcher. Any thread.
  // REQUIRES: a dispatcher is registered (code that may run before the scene
  // exists first waits for `instance()`).
  template <class F>
  static void Enqueue(F&& work) {
    if constexpr (std::is_same_v<std::invoke_result_t<F&>, engine::Task<>>) {
      EnqueueRoutine(Routine(std::forward<F>(work)));
    } else {
      EnqueueRoutine(WrapAction(std::function<void()>(std::forward<F>(work))));
    }
  }

  // The registered dispatcher, or none. Any thread.
  static MainThreadHelper* instance() { return instance_.load(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void RegisterClass();

 private:
  struct Queue {
    std::mutex mutex;
    std::deque<Routine> routines;  // guarded by mutex
  };

  static void EnqueueRoutine(Routine routine);
  static Routine WrapAction(std::function<void()> action);
  engine::Task<> Run(Routine routine);

  static std::atomic<MainThreadHelper*> instance_;
  // Shared so that a thread enqueueing while the dispatcher goes away still
  // holds a valid queue.
  static std::atomic<std::shared_ptr<Queue>> queue_;

  std::vector<Routine> executionList_;  // main thread only
};

}  // namespace core
