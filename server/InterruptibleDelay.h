// InterruptibleDelay: a Delay in real time that Stop() cuts short, so that a server with
// replies held back for seconds still stops at once. After Stop() every wait returns at once.
//
// Thread safety: Wait and Stop may be called from any thread at the same time.

#pragma once

#include <condition_variable>
#include <mutex>

#include "server/Delay.h"

namespace devserver {

class InterruptibleDelay : public Delay {
 public:
  void Wait(std::chrono::milliseconds duration) override;
  void Stop();

 private:
  std::mutex mutex_;
  std::condition_variable stopped_changed_;
  bool stopped_ = false;  // guarded by mutex_
};

}  // namespace devserver
