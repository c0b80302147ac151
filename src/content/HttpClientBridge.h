#pragma once
// HttpClientBridge: the plain adapter through which the video site's client
// library fetches its pages: a GET of a URL as text through AsyncWWW (no form
// fields, no time-out). Holds no state.
// Main thread only (the library's paging worker hands each page request to
// the main thread).

#include <optional>
#include <string>

#include "engine/Task.h"

namespace content {

class HttpClientBridge {
 public:
  // The body text, or none when the request gave no result.
  engine::Task<std::optional<std::string>> GetStringAsync(std::string url) const;
};

}  // namespace content
