#pragma once
// OfflineHttpClient: a stand-in blocking HTTP client for tests and headless
// runs without a network: every exchange fails at once with the transport
// error "no network", and is counted. Thread safety: Send may be called from
// several threads at once.

#include <atomic>
#include <stop_token>

#include "platform/HttpClient.h"

namespace platform {

class OfflineHttpClient final : public HttpClient {
 public:
  HttpResponse Send(const HttpRequest&, std::stop_token = {}) override {
    ++sent;
    HttpResponse response;
    response.error = "no network";
    return response;
  }

  std::atomic<int> sent{0};
};

}  // namespace platform
