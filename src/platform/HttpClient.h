#pragma once
// HttpClient: the blocking HTTP client adapter, for worker threads: one call
// makes one exchange and returns when it is over. Implementations verify
// server certificates in the standard way (chain to a trusted root of the
// system store, validity period, host name); a rejected certificate is a
// transport error.
//
// Thread safety: Send may be called from several threads at once.
// Failure: never throws for network faults; they come back in
// HttpResponse::error.

#include <stop_token>

#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

namespace platform {

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Blocks until the exchange is over, or until `stop` is requested (the
  // exchange is then aborted and ends with an error).
  virtual HttpResponse Send(const HttpRequest& request, std::stop_token stop = {}) = 0;
};

}  // namespace platform
