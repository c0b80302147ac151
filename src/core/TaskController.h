#pragma once
// TaskController: runs work items on two long-lived worker threads and hands
// each result back to the awaiting code on the main thread.
//
// Threads: WorkAsync is called on the main thread; the workers run the work
// functions; the main thread polls for each result once per frame.
// Locks: the queue lock (taken by WorkAsync and by a worker taking its batch)
// and the result-map lock (taken by a worker per stored result and by the main
// thread polling). No code holds both.
// A work function must not touch scene objects or records: it works on what it
// was given and returns a value; it may queue main-thread work through
// MainThreadHelper.
// Failure: a work function that throws is logged (its error type and message),
// the worker pauses 50 ms and goes on with the rest of its batch, and the
// awaiting code gets the exception.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/MiniTask.h"
#include "engine/MainThread.h"
#include "engine/NextFrame.h"
#include "engine/Task.h"

namespace core {

class TaskController {
 public:
  // Runs `func` (no arguments) on a worker; completes on the main thread with
  // its result, at the earliest in the frame after the worker stored it.
  // REQUIRES: main thread.
  template <class F>
  static engine::Task<std::invoke_result_t<F&>> WorkAsync(F func);

  // The process-wide controller; the workers start on first use and run until
  // the process ends.
  static TaskController& Instance();

  TaskController(const TaskController&) = delete;
  TaskController& operator=(const TaskController&) = delete;
  ~TaskController();

  // The steps of WorkAsync, for callers that poll by hand. Main thread only.
  int64_t Enqueue(std::function<MiniTask::Boxed()> action);
  std::optional<MiniTaskResult> TryTake(int64_t id);
  // The awaiting code is gone: drop the item's result now or when it arrives.
  void Forget(int64_t id);
  // Results stored and not yet taken (for tests and diagnostics).
  size_t StoredResultCount();

  static constexpr int kWorkerCount = 2;

 private:
  TaskController();
  void WorkerLoop(std::stop_token stop);
  std::vector<MiniTask> TakeBatch(std::stop_token stop);
  void Store(int64_t id, MiniTaskResult result);

  // Main thread only.
  int64_t currentId_ = 0;

  // Guarded by queueMutex_.
  std::mutex queueMutex_;
  std::condition_variable_any queueReady_;
  std::deque<MiniTask> actions_;

  // Guarded by resultMutex_.
  std::mutex resultMutex_;
  std::unordered_map<int64_t, MiniTaskResult> performedActions_;
  std::unordered_set<int64_t> forgotten_;

  std::vector<std::jthread> tasks_;  // last: stopped and joined first
};

namespace detail {

// Forgets a work item's result if the awaiting coroutine is destroyed first.
class PendingWork {
 public:
  explicit PendingWork(int64_t id) : id_(id) {}
  PendingWork(const PendingWork&) = delete;
  PendingWork& operator=(const PendingWork&) = delete;
  ~PendingWork() {
    if (!taken_) TaskController::Instance().Forget(id_);
  }
  std::optional<MiniTaskResult> TryTake() {
    auto result = TaskController::Instance().TryTake(id_);
    taken_ = result.has_value();
    return result;
  }

 private:
  int64_t id_;
  bool taken_ = false;
};

}  // namespace detail

template <class F>
engine::Task<std::invoke_result_t<F&>> TaskController::WorkAsync(F func) {
  using T = std::invoke_result_t<F&>;
  engine::MainThread::Check("TaskController::WorkAsync");
  detail::PendingWork pending(Instance().Enqueue([work = std::move(func)]() mutable {
    if constexpr (std::is_void_v<T>) {
      work();
      return MiniTask::Boxed();
    } else {
      return MiniTask::Boxed(std::make_shared<T>(work()));
    }
  }));
  for (;;) {
    co_await engine::NextFrame();
    if (auto result = pending.TryTake()) {
      if (result->error) std::rethrow_exception(result->error);
      if constexpr (std::is_void_v<T>) {
        co_return;
      } else {
        co_return std::move(*std::static_pointer_cast<T>(result->value));
      }
    }
  }
}

}  // namespace core
