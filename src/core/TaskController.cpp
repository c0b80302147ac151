/*
 * Moves work items from the main thread to the workers and their results back. Enqueue numbers an
 * item and queues it, a worker takes the whole queue as one batch and runs it in order, and Store
 * files each result under the item's id until TryTake removes it. Forget and Store settle under
 * the result lock which of them came first, so an abandoned result is dropped either way.
 */
#include "core/TaskController.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/Log.h"

namespace core {
namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

// The error's type and message, for the error log.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return TypeName(typeid(e)) + ": " + e.what();
  } catch (...) {
    // Something not derived from std::exception has no message to read, but the runtime still
    // knows its type.
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type != nullptr ? TypeName(*type) : "unknown error";
  }
}

}  // namespace

TaskController& TaskController::Instance() {
  static TaskController controller;
  return controller;
}

TaskController::TaskController() {
  for (int i = 0; i < kWorkerCount; ++i) {
    tasks_.emplace_back([this](std::stop_token stop) { WorkerLoop(stop); });
  }
}

TaskController::~TaskController() {
  // Both workers are asked to stop before either is joined, so they wind down side by side.
  for (auto& worker : tasks_)
    worker.request_stop();
  queueReady_.notify_all();
}

int64_t TaskController::Enqueue(std::function<MiniTask::Boxed()> action) {
  engine::MainThread::Check("TaskController::Enqueue");
  const int64_t id = currentId_++;
  {
    std::lock_guard lock(queueMutex_);
    actions_.push_back({id, std::move(action)});
  }
  queueReady_.notify_one();
  return id;
}

std::optional<MiniTaskResult> TaskController::TryTake(int64_t id) {
  std::lock_guard lock(resultMutex_);
  auto it = performedActions_.find(id);
  if (it == performedActions_.end()) return std::nullopt;
  MiniTaskResult result = std::move(it->second);
  performedActions_.erase(it);
  return result;
}

void TaskController::Forget(int64_t id) {
  std::lock_guard lock(resultMutex_);
  // Nothing erased means the result has not arrived yet; the id is remembered so that Store
  // discards it.
  if (performedActions_.erase(id) == 0) forgotten_.insert(id);
}

size_t TaskController::StoredResultCount() {
  std::lock_guard lock(resultMutex_);
  return performedActions_.size();
}

void TaskController::Store(int64_t id, MiniTaskResult result) {
  std::lock_guard lock(resultMutex_);
  if (forgotten_.erase(id) > 0) return;
  performedActions_.insert_or_assign(id, std::move(result));
}

std::vector<MiniTask> TaskController::TakeBatch(std::stop_token stop) {
  std::unique_lock lock(queueMutex_);
  // Wakes on enqueue rather than sleeping between passes; whichever worker takes
  // the lock first takes everything queued at that moment.
  queueReady_.wait(lock, stop, [this] { return !actions_.empty(); });
  // A stop request also ends the wait, possibly with an empty queue; the batch is then empty and
  // the worker loop ends.
  std::vector<MiniTask> batch(std::make_move_iterator(actions_.begin()),
                              std::make_move_iterator(actions_.end()));
  actions_.clear();
  return batch;
}

void TaskController::WorkerLoop(std::stop_token stop) {
  while (!stop.stop_requested()) {
    for (MiniTask& item : TakeBatch(stop)) {
      MiniTaskResult result;
      try {
        result.value = item.action();
      } catch (...) {
        result.error = std::current_exception();
        engine::Log::Error("work item " + std::to_string(item.id) +
                           " failed: " + Describe(result.error));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      // Reached after a failure too, otherwise the awaiting code would poll forever.
      Store(item.id, std::move(result));
    }
  }
}

}  // namespace core
