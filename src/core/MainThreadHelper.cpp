/*
 * Carries work from other threads to the main thread through one mutex-guarded queue that belongs
 * to the registered dispatcher. Enqueuing appends a routine; Update moves the whole batch out and
 * runs it in order. Awake must have run first, and destroying the dispatcher drops the queue.
 */
#include "core/MainThreadHelper.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace core {

std::atomic<MainThreadHelper*> MainThreadHelper::instance_{nullptr};
std::atomic<std::shared_ptr<MainThreadHelper::Queue>> MainThreadHelper::queue_;

void MainThreadHelper::Awake() {
  MainThreadHelper* expected = nullptr;
  if (!instance_.compare_exchange_strong(expected, this)) {
    gameObject().Destroy();  // the first dispatcher stays
    return;
  }
  queue_.store(std::make_shared<Queue>());
}

void MainThreadHelper::OnDestroy() {
  MainThreadHelper* self = this;
  // A rejected duplicate fails this exchange, so its destruction leaves the first dispatcher's
  // queue in place.
  if (instance_.compare_exchange_strong(self, nullptr)) queue_.store(nullptr);
}

void MainThreadHelper::RegisterClass() {
  engine::ClassRegistry::Register<MainThreadHelper>("MainThreadHelper");
}

void MainThreadHelper::EnqueueRoutine(Routine routine) {
  // The local shared_ptr keeps the queue alive if the dispatcher is destroyed during the push.
  std::shared_ptr<Queue> queue = queue_.load();
  if (!queue) throw std::logic_error("MainThreadHelper.Enqueue before a dispatcher exists");
  std::lock_guard lock(queue->mutex);
  queue->routines.push_back(std::move(routine));
}

MainThreadHelper::Routine MainThreadHelper::WrapAction(std::function<void()> action) {
  return [action = std::move(action)]() -> engine::Task<> {
    action();
    co_return;
  };
}

void MainThreadHelper::Update() {
  if (instance_.load() != this) return;
  std::shared_ptr<Queue> queue = queue_.load();
  {
    // Held only for the move, so a routine may enqueue more without blocking on this mutex; that
    // work waits for the next Update.
    std::lock_guard lock(queue->mutex);
    executionList_.assign(std::make_move_iterator(queue->routines.begin()),
                          std::make_move_iterator(queue->routines.end()));
    queue->routines.clear();
  }
  for (Routine& routine : executionList_)
    Run(std::move(routine));
  executionList_.clear();
}

// Takes the routine by value so that the closure, through which a lambda coroutine reaches its
// captures, lives until the routine finishes.
engine::Task<> MainThreadHelper::Run(Routine routine) {
  // A member coroutine: a routine stops with the dispatcher's object.
  try {
    co_await routine();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("main-thread action failed: ") + error.what());
  } catch (...) {
    engine::Log::Error("main-thread action failed");
  }
}

}  // namespace core
