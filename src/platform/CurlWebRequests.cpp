/*
 * Creates web requests and starts them on one shared CurlMulti.
 */
#include "platform/CurlWebRequests.h"

#include "engine/MainThread.h"
#include "platform/CurlMulti.h"
#include "platform/CurlWebRequest.h"

namespace platform {

CurlWebRequests::CurlWebRequests() : multi_(std::make_shared<CurlMulti>()) {}

std::shared_ptr<WebRequest> CurlWebRequests::Send(const HttpRequest& request) {
  engine::MainThread::Check("CurlWebRequests::Send");
  auto sent = std::make_shared<CurlWebRequest>(multi_, request);
  // CurlMulti keeps only a plain pointer, so the caller's shared pointer owns the request and
  // dropping it aborts the transfer.
  multi_->Add(*sent);
  return sent;
}

size_t CurlWebRequests::RunningCount() const {
  return multi_->RunningCount();
}

}  // namespace platform
