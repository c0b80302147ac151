/*
 * Passes requests through a locked queue to worker threads, which send them outside the lock and
 * put the outcome into the pending response that the caller polls.
 */
#include "platform/HttpWorkers.h"

#include <exception>

namespace platform {

HttpWorkers::HttpWorkers(std::unique_ptr<HttpClient> client, int threadCount)
    : client_(std::move(client)) {
  for (int i = 0; i < threadCount; ++i)
    threads_.emplace_back([this](std::stop_token stop) { Run(stop); });
}

HttpWorkers::~HttpWorkers() {
  for (auto& thread : threads_)
    thread.request_stop();
  ready_.notify_all();
  threads_.clear();  // joins; running exchanges see the stop and abort
  HttpResponse cancelled;
  cancelled.error = "the request was cancelled";
  // The threads are joined, so no lock is needed. Jobs are left here when no worker could take
  // them, as with a threadCount of 0.
  for (Job& job : queue_)
    job.pending->Complete(cancelled);
}

std::shared_ptr<const PendingHttpResponse> HttpWorkers::Start(HttpRequest request) {
  auto pending = std::make_shared<PendingHttpResponse>();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(request), pending});
  }
  ready_.notify_one();
  return pending;
}

void HttpWorkers::Run(std::stop_token stop) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      // False means a stop with an empty queue. After a stop, workers still take queued jobs and
      // send them with the stopped token.
      if (!ready_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    HttpResponse response;
    try {
      response = client_->Send(job.request, stop);
    } catch (const std::exception& error) {
      response.error = error.what();  // a client that throws still answers
    }
    job.pending->Complete(std::move(response));
  }
}

}  // namespace platform
