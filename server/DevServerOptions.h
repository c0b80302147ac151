// DevServerOptions: the command line of `pusulam-devserver`. Parse never exits; main() prints
// the error on one line and exits with status 2.

#pragma once

#include <string>
#include <variant>

namespace devserver {

struct DevServerOptions {
  static constexpr int kDefaultPort = 8642;  // the app's default content domain is localhost:8642

  int port = kDefaultPort;  // 0: a free port, printed at start
  std::string content;      // empty: the content folder of the source tree
  bool help = false;

  struct Error {
    std::string message;
  };
  static std::variant<DevServerOptions, Error> Parse(int argc, const char* const* argv);
  static const char* Usage();
};

}  // namespace devserver
