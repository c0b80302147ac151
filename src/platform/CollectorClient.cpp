/*
 * Hands analytics lines from the threads that call Post to one sending thread, which posts them
 * with libcurl. The two sides meet at a bounded queue under a mutex, while the curl handle and the
 * failure flag stay on the sending thread. The constructor starts that thread after curl's global
 * set-up. The destructor requests a stop, and SendLoop works off the queue before the thread is
 * joined.
 */
#include "platform/CollectorClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "engine/Log.h"

namespace platform {
namespace {

// The reply body is not needed; reading it lets curl finish the exchange.
size_t DiscardBody(char*, size_t size, size_t count, void*) {
  return size * count;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CollectorClient::CollectorClient(std::string url) : url_(std::move(url)) {
  InitCurlOnce();
  sender_ = std::jthread([this](std::stop_token stop) { SendLoop(stop); });
}

CollectorClient::~CollectorClient() {
  sender_.request_stop();  // wakes the waiting sender; it drains, then the join follows
}

void CollectorClient::Post(std::string body) {
  {
    std::lock_guard lock(mutex_);
    // At 1000 waiting lines the oldest goes before the new one is added, so the queue never grows
    // past kMaxWaiting.
    if (waiting_.size() >= kMaxWaiting) waiting_.pop_front();
    waiting_.push_back(std::move(body));
  }
  ready_.notify_one();
}

void CollectorClient::SendLoop(std::stop_token stop) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                 &curl_easy_cleanup);
  if (!curl) {
    engine::Log::Error("analytics collector: curl cannot start; events are kept in the file only");
    return;
  }
  for (;;) {
    std::string body;
    {
      std::unique_lock lock(mutex_);
      // A stop request also ends the wait, but lines still queued are taken first; only an empty
      // queue ends the thread here.
      ready_.wait(lock, stop, [this] { return !waiting_.empty(); });
      if (waiting_.empty()) return;  // stopped with nothing left
      body = std::move(waiting_.front());
      waiting_.pop_front();
    }
    const bool sent = Send(curl.get(), body);
    // Before a stop request a failure costs only this line. After one it ends the loop, so an
    // absent collector delays shutdown by about one time-out, not by one for each line.
    if (!sent && stop.stop_requested()) {
      std::lock_guard lock(mutex_);
      waiting_.clear();  // shutting down against a collector that is away
      return;
    }
  }
}

bool CollectorClient::Send(void* handle, const std::string& body) {
  CURL* curl = static_cast<CURL*>(handle);
  curl_easy_reset(curl);
  // curl keeps only pointers to the header list and the body, so both must outlive
  // curl_easy_perform.
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(nullptr, "Content-Type: application/json"), &curl_slist_free_all);
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DiscardBody);
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // A status of 204 or 302 counts as taken, 404 or 503 does not.
  const bool sent = result == CURLE_OK && status < 400;
  if (!sent && !failing_) {
    const std::string reason =
        result != CURLE_OK ? curl_easy_strerror(result) : "status " + std::to_string(status);
    engine::Log::Warning("analytics collector " + url_ + " did not take an event (" + reason +
                         "); events are dropped until it answers");
  } else if (sent && failing_) {
    engine::Log::Info("analytics collector " + url_ + " answers again");
  }
  failing_ = !sent;
  return sent;
}

}  // namespace platform
