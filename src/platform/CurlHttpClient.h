#pragma once
// CurlHttpClient: the real blocking HttpClient, on libcurl: a fresh transfer
// per request. A request without its own time-out gets the client's default
// (100 s), so a server that never answers cannot hold a worker for good.
// Any thread; several at once.

#include "platform/HttpClient.h"

namespace platform {

class CurlHttpClient final : public HttpClient {
 public:
  static constexpr int kDefaultTimeoutSeconds = 100;

  explicit CurlHttpClient(int defaultTimeoutSeconds = kDefaultTimeoutSeconds)
      : defaultTimeoutSeconds_(defaultTimeoutSeconds) {}

  HttpResponse Send(const HttpRequest& request, std::stop_token stop = {}) override;

 private:
  const int defaultTimeoutSeconds_;
};

}  // namespace platform
