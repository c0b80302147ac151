#pragma once
// HttpResponse: what an HTTP exchange gave: the status and headers of the last
// response (after redirects), the body bytes, and the transport error when the
// exchange did not complete. A plain value; any thread.
//
// A status outside 200 to 299 is not an error here: the exchange completed and
// the caller reads `status`. `error` is empty exactly when a response arrived
// in full.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct HttpResponse {
  long status = 0;  // 0: no response
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;   // the bytes as received
  std::string error;  // transport failure (connection, certificate, time-out, abort)
  bool timedOut = false;

  bool Failed() const { return !error.empty(); }
  bool IsSuccessStatus() const { return status >= 200 && status <= 299; }
  // The first header of that name, ignoring case; empty when absent.
  std::string Header(std::string_view name) const;
  // The charset the Content-Type header names, lower case; empty when none.
  std::string Charset() const;
  // The body decoded with the charset the response names, UTF-8 if none.
  std::string Text() const;
  // The body as bytes (pictures).
  std::span<const uint8_t> Bytes() const {
    return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
  }
};

}  // namespace platform
