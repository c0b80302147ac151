/*
 * Sleeps on a condition variable with a flag as the predicate, so a spurious wakeup does not end a
 * wait early.
 */
#include "server/InterruptibleDelay.h"

namespace devserver {

void InterruptibleDelay::Wait(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  stopped_changed_.wait_for(lock, duration, [this] { return stopped_; });
}

void InterruptibleDelay::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stopped_changed_.notify_all();
}

}  // namespace devserver
