#pragma once
// CurlWebRequest: one request of CurlWebRequests: its transfer, driven by the
// shared CurlMulti, and its response once the transfer ended. Dropping it while
// the transfer runs aborts the transfer.
// Main thread only.

#include <memory>
#include <optional>

#include "platform/CurlEasy.h"
#include "platform/WebRequest.h"

namespace platform {

class CurlMulti;

class CurlWebRequest final : public WebRequest {
 public:
  // Sets the transfer up; CurlMulti::Add starts it.
  CurlWebRequest(std::shared_ptr<CurlMulti> multi, const HttpRequest& request);
  ~CurlWebRequest() override;

  bool isDone() const override { return response_.has_value(); }
  const HttpResponse& response() const override { return *response_; }

  CURL* handle() const { return transfer_.handle(); }
  // Called by CurlMulti once when the transfer ended with `code`.
  void Finish(CURLcode code) { response_ = transfer_.Finish(code); }

 private:
  std::shared_ptr<CurlMulti> multi_;
  CurlEasy transfer_;
  std::optional<HttpResponse> response_;
};

}  // namespace platform
