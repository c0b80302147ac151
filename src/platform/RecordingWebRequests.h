#pragma once
// RecordingWebRequests: a stand-in web request facility for tests and headless
// runs. It keeps every request it was given and answers each at once with
// `answer`, or, while `failure` is set, refuses to make the request by throwing
// std::runtime_error with that text. Main thread only.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FinishedWebRequest.h"
#include "platform/WebRequests.h"

namespace platform {

class RecordingWebRequests final : public WebRequests {
 public:
  std::shared_ptr<WebRequest> Send(const HttpRequest& request) override {
    sent.push_back(request);
    if (failure) throw std::runtime_error(*failure);
    return std::make_shared<FinishedWebRequest>(answer);
  }

  std::vector<HttpRequest> sent;
  std::optional<std::string> failure;
  HttpResponse answer;
};

}  // namespace platform
