#pragma once
// CollectorClient: posts analytics lines to a collector address (for example
// the devserver's "http://localhost:8642/__collect") as request bodies of
// type application/json, from its own thread, one at a time and in the order
// given. Owned by the analytics sink that uses it.
//
// Thread safety: Post may be called from any thread; the queue has its own
// lock. The sending thread touches only the queue and its curl handle.
// Not promised: delivery. While the collector is slow the lines wait; past
// kMaxWaiting waiting lines the oldest is dropped. At destruction the lines
// still waiting are sent until one fails, then dropped.
// Failure: a post that fails (no connection, time-out, a status of 400 or
// more) is dropped; the first failure after a success is logged, and so is
// the recovery, not every line.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class CollectorClient {
 public:
  explicit CollectorClient(std::string url);
  CollectorClient(const CollectorClient&) = delete;
  CollectorClient& operator=(const CollectorClient&) = delete;
  ~CollectorClient();

  void Post(std::string body);

  static constexpr size_t kMaxWaiting = 1000;
  static constexpr long kTimeoutMs = 3000;

 private:
  void SendLoop(std::stop_token stop);
  // True when the collector took the line.
  bool Send(void* curl, const std::string& body);

  const std::string url_;

  std::mutex mutex_;
  std::condition_variable_any ready_;
  std::deque<std::string> waiting_;  // guarded by mutex_

  bool failing_ = false;  // sending thread only

  std::jthread sender_;  // last: stopped and joined first
};

}  // namespace platform
