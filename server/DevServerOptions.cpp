/*
 * Reads the arguments from left to right into an options value and returns it, or the first error
 * found. A repeated option overrides the earlier one, and --help only sets a flag, so a bad option
 * after it is still an error.
 */
#include "server/DevServerOptions.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace devserver {
namespace {

std::optional<int> ParsePort(std::string_view text) {
  int port = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // from_chars stops at the first character that does not fit, so the end must be checked as well:
  // 80x parses as 80 but is refused. A number too large for int is reported through error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if (port < 0 || port > 65535) return {};
  return port;
}

}  // namespace

// The default port is written out in this text, so it must be changed together with kDefaultPort.
const char* DevServerOptions::Usage() {
  return "usage: pusulam-devserver [options]\n"
         "  --port N       listen on 127.0.0.1:N (default 8642; 0 picks a free port)\n"
         "  --content DIR  the content folder: one folder per theme (yks, kpss, yds)\n"
         "                 and common/ (default: server/content of the source tree)\n"
         "  --help         show this text\n"
         "A theme's content answers at http://<theme>.localhost:N; the first line on\n"
         "stdout is \"listening on 127.0.0.1:N\". See server/README.md for the control\n"
         "endpoints that tests use.\n";
}

std::variant<DevServerOptions, DevServerOptions::Error> DevServerOptions::Parse(
    int argc, const char* const* argv) {
  DevServerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Advances i past the value, so the loop does not read it as an option. In "--port --help" the
    // second word is taken as the port and refused.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--port") {
      auto text = value();
      std::optional<int> port = text ? ParsePort(*text) : std::nullopt;
      if (!port) return Error{"--port needs a port number from 0 to 65535"};
      options.port = *port;
    } else if (arg == "--content") {
      auto folder = value();
      if (!folder || folder->empty()) return Error{"--content needs a folder"};
      options.content = std::string(*folder);
    } else {
      return Error{"unknown option " + std::string(arg) + " (see --help)"};
    }
  }
  return options;
}

}  // namespace devserver
