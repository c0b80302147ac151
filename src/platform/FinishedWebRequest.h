#pragma once
// FinishedWebRequest: a stand-in WebRequest that is done from the start with a
// given response (for RecordingWebRequests and tests). Main thread only.

#include "platform/WebRequest.h"

namespace platform {

class FinishedWebRequest final : public WebRequest {
 public:
  explicit FinishedWebRequest(HttpResponse response) : response_(std::move(response)) {}
  bool isDone() const override { return true; }
  const HttpResponse& response() const override { return response_; }

 private:
  HttpResponse response_;
};

}  // namespace platform
