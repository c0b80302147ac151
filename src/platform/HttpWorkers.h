#pragma once
// HttpWorkers: runs the exchanges of a blocking HttpClient on threads of its
// own, so that neither the main thread nor the work-item workers ever wait on
// the network. Start returns at once; the caller polls the PendingHttpResponse.
//
// Owns its client and its threads; whoever installs it (the composition root
// or a test) keeps it alive while requests may run. On destruction, running
// exchanges are aborted and queued ones end with an error, so every pending
// response completes.
// Thread safety: Start may be called from any thread.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/PendingHttpResponse.h"

namespace platform {

class HttpWorkers {
 public:
  static constexpr int kDefaultThreadCount = 4;

  explicit HttpWorkers(std::unique_ptr<HttpClient> client, int threadCount = kDefaultThreadCount);
  HttpWorkers(const HttpWorkers&) = delete;
  HttpWorkers& operator=(const HttpWorkers&) = delete;
  ~HttpWorkers();

  std::shared_ptr<const PendingHttpResponse> Start(HttpRequest request);

 private:
  struct Job {
    HttpRequest request;
    std::shared_ptr<PendingHttpResponse> pending;
  };
  void Run(std::stop_token stop);

  const std::unique_ptr<HttpClient> client_;  // constant after construction

  std::mutex mutex_;
  std::condition_variable_any ready_;
  std::deque<Job> queue_;  // guarded by mutex_

  std::vector<std::jthread> threads_;
};

}  // namespace platform
