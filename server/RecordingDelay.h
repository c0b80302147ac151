// RecordingDelay: a Delay for tests that spends no time and keeps the waits it was asked for,
// so that a test checks that a reply was held back by the right amount without waiting for
// it. Any thread.

#pragma once

#include <chrono>
#include <mutex>
#include <vector>

#include "server/Delay.h"

namespace devserver {

class RecordingDelay : public Delay {
 public:
  void Wait(std::chrono::milliseconds duration) override {
    std::lock_guard lock(mutex_);
    waits_.push_back(duration);
  }
  std::vector<std::chrono::milliseconds> waits() const {
    std::lock_guard lock(mutex_);
    return waits_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::chrono::milliseconds> waits_;  // guarded by mutex_
};

}  // namespace devserver
