#pragma once
// AppOptions: the command line of `pusulam`. Parse never exits; main() prints
// the error and the usage text and exits with status 2.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace app {

struct AppOptions {
  std::string theme = "yks";  // yks, kpss or yds
  std::string dataDir;        // empty: the XDG data folder
  std::string contentDomain;  // empty: the built-in default
  std::string mediaHost;      // empty: the built-in default

  // The connectivity check's IPv4 address; empty: the built-in default.
  std::string pingAddress;
  // Where analytics events are also posted; empty: to the file only.
  std::string analyticsCollector;

  bool headless = false;
  std::optional<int64_t> frames;      // stop after this many frames
  std::optional<std::string> script;  // a driving script to run (an existing file)
  bool help = false;

  struct Error {
    std::string message;
  };
  static std::variant<AppOptions, Error> Parse(int argc, const char* const* argv);
  static const char* Usage();
};

}  // namespace app
