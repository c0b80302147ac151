#pragma once
// WebRequests: the main-thread web request facility adapter. Requests are
// started, advanced and finished on the main thread, by the frame loop,
// without ever blocking a frame. Certificates are verified as the HttpClient
// does.
// Main thread only; REQUIRES a running engine (the frame loop drives the
// requests).
// Failure: Send throws std::runtime_error when the request cannot be made at
// all; network faults end the request with HttpResponse::error.

#include <memory>

#include "platform/HttpRequest.h"
#include "platform/WebRequest.h"

namespace platform {

class WebRequests {
 public:
  virtual ~WebRequests() = default;
  // Starts `request`; poll the result's isDone from later frames.
  virtual std::shared_ptr<WebRequest> Send(const HttpRequest& request) = 0;
};

}  // namespace platform
