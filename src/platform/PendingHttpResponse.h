#pragma once
// PendingHttpResponse: the response of a request that HttpWorkers is running,
// polled by the thread that started it. Shared between HttpWorkers (which
// completes it once) and the starter (which reads it).
//
// Thread safety: Complete is called once, by a worker; IsDone from any thread;
// response only after IsDone returned true (the done flag publishes it).

#include <atomic>

#include "platform/HttpResponse.h"

namespace platform {

class PendingHttpResponse {
 public:
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // REQUIRES: IsDone().
  const HttpResponse& response() const { return response_; }

  void Complete(HttpResponse response) {
    response_ = std::move(response);
    done_.store(true, std::memory_order_release);
  }

 private:
  HttpResponse response_;  // written once, before done_
  std::atomic<bool> done_{false};
};

}  // namespace platform
