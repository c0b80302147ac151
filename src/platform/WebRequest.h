#pragma once
// WebRequest: one request of the main-thread web request facility
// (WebRequests). It runs while the frame loop drives the facility; its owner
// polls isDone and then reads the response. Dropping the last reference to a
// request still running aborts it.
// Main thread only.

#include "platform/HttpResponse.h"

namespace platform {

class WebRequest {
 public:
  virtual ~WebRequest() = default;
  virtual bool isDone() const = 0;
  // Status, headers, body (text or picture bytes), error and time-out.
  // REQUIRES: isDone().
  virtual const HttpResponse& response() const = 0;
};

}  // namespace platform
