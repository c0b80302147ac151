/*
 * Reduces a Host header to a bare lower-case name, then takes its first label as the theme if the
 * rest is kDomain and the theme is known.
 */
#include "server/ThemeRouter.h"

#include <algorithm>
#include <cctype>

namespace devserver {

ThemeRouter::ThemeRouter(const std::vector<std::string>& themes)
    : themes_(themes.begin(), themes.end()) {}

std::optional<std::string> ThemeRouter::ThemeFor(std::string_view hostHeader) const {
  const std::string host = HostName(hostHeader);
  const size_t dot = host.find('.');
  // "a.yks.localhost" splits at its first dot into "a" and "yks.localhost", so it names no theme.
  if (dot == std::string::npos || std::string_view(host).substr(dot + 1) != kDomain) {
    return std::nullopt;
  }
  const std::string theme = host.substr(0, dot);
  if (!themes_.contains(theme)) return std::nullopt;
  return theme;
}

std::string ThemeRouter::HostName(std::string_view hostHeader) {
  std::string host(hostHeader);
  // "[::1]:8080" keeps its brackets; no theme host looks like that.
  const size_t colon = host.rfind(':');
  // The port goes before the trailing dot, so "yks.localhost.:8080" loses both. In "[::1]" a
  // bracket follows the last colon, so nothing is cut.
  if (colon != std::string::npos && host.find(']', colon) == std::string::npos) host.resize(colon);
  if (!host.empty() && host.back() == '.') host.pop_back();
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return host;
}

}  // namespace devserver
