// ThemeRouter: picks the theme of a request from its Host header. The host
// "{theme}.localhost" (any port, any letter case, an optional trailing dot) names the theme
// folder of that name; any other host, or none, names no theme and the request gets 404.
//
// Constant after construction; any thread may call it.

#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class ThemeRouter {
 public:
  static constexpr std::string_view kDomain = "localhost";

  explicit ThemeRouter(const std::vector<std::string>& themes);

  std::optional<std::string> ThemeFor(std::string_view hostHeader) const;

  // The host name of a Host header in lower case, without the port and a trailing dot.
  static std::string HostName(std::string_view hostHeader);

 private:
  std::set<std::string, std::less<>> themes_;
};

}  // namespace devserver
