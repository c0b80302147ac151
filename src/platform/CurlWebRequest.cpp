/*
 * Ties a transfer's lifetime to its request object.
 */
#include "platform/CurlWebRequest.h"

#include "platform/CurlMulti.h"

namespace platform {

CurlWebRequest::CurlWebRequest(std::shared_ptr<CurlMulti> multi, const HttpRequest& request)
    : multi_(std::move(multi)), transfer_(request) {}

CurlWebRequest::~CurlWebRequest() {
  // After Finish there is nothing to remove, because CurlMulti::Perform has already taken the
  // handle out.
  if (!response_) multi_->Remove(*this);
}

}  // namespace platform
