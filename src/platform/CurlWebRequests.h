#pragma once
// CurlWebRequests: the real main-thread web request facility, on a libcurl
// multi handle that the frame loop advances once per frame with non-blocking
// steps. A request's time-out (HttpRequest::timeoutSeconds) covers the whole
// exchange; without one, the request runs until the server ends it.
// Main thread only.

#include <memory>

#include "platform/WebRequests.h"

namespace platform {

class CurlMulti;

class CurlWebRequests final : public WebRequests {
 public:
  CurlWebRequests();
  std::shared_ptr<WebRequest> Send(const HttpRequest& request) override;
  // Transfers still running (for tests and diagnostics).
  size_t RunningCount() const;

 private:
  std::shared_ptr<CurlMulti> multi_;
};

}  // namespace platform
