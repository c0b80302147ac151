#pragma once
// HttpRequest: one HTTP exchange to make, as both HTTP adapters take it (the
// blocking HttpClient and the main-thread WebRequests). A plain value: whoever
// builds it owns it; any thread.

#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  HttpMethod method = HttpMethod::Get;
  std::string url;
  // Sent as given, in order, besides the client's own standard headers.
  Pairs headers;
  // Post only: the fields of an HTML form (application/x-www-form-urlencoded),
  // in order. An empty list still posts (an empty form).
  Pairs form;
  // Limit for the whole exchange, in seconds; 0: none set by the caller.
  int timeoutSeconds = 0;
};

}  // namespace platform
