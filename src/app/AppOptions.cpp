/*
 * Reads the command line from left to right into an AppOptions and stops at the first bad option
 * with an Error that names it. The small checks at the top test the form of a value, not whether
 * an address answers. A repeated option overwrites the earlier value. Asking for help does not end
 * the reading, so a bad option after --help is still an Error.
 */
#include "app/AppOptions.h"

#include <arpa/inet.h>

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace app {
namespace {

// The number must use up the whole text: "120" gives 120, "12x" leaves the x over and "ten" or an
// empty text has no digits. "-1" is read but fails the sign check, 0 passes, and a value too big
// for int64_t is reported by from_chars.
bool ParseCount(std::string_view text, int64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

// inet_pton returns 1 just for four dotted decimal parts, so "10.0.0", "::1" and "localhost" are
// refused.
bool IsIPv4(const std::string& text) {
  in_addr address{};
  return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

bool IsHttpUrl(std::string_view text) {
  return (text.starts_with("http://") && text.size() > 7) ||
         (text.starts_with("https://") && text.size() > 8);
}

}  // namespace

const char* AppOptions::Usage() {
  return "usage: pusulam [options]\n"
         "  --theme yks|kpss|yds   which exam's app to run (default yks)\n"
         "  --data-dir DIR         where the app keeps its settings store\n"
         "                         (default $XDG_DATA_HOME/pusulam/<package>)\n"
         "  --content-domain HOST  the content servers' domain: a theme's server is\n"
         "                         http://<theme>.HOST (default localhost:8642)\n"
         "  --media-host URL       where the video page lives (default http://localhost:8642)\n"
         "  --ping-address IP      the IPv4 address the connectivity check pings\n"
         "                         (default 127.0.0.1, where the devserver runs)\n"
         "  --analytics-collector URL\n"
         "                         also post every analytics event there\n"
         "                         (the devserver's is http://localhost:8642/__collect)\n"
         "  --headless             run without a window, drawing off-screen;\n"
         "                         the clock then runs as fast as frames allow\n"
         "  --frames N             quit after N frames\n"
         "  --script FILE          drive the app from a script of taps, waits,\n"
         "                         screenshots and expectations\n"
         "  --help                 show this text\n";
}

std::variant<AppOptions, AppOptions::Error> AppOptions::Parse(int argc, const char* const* argv) {
  AppOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument and moves `i` past it, so the loop does not read the value as an
    // option. Call it once per option. The next argument is taken whatever it looks like: in
    // "--frames --headless" the count is "--headless" and is refused.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--theme") {
      auto theme = value();
      if (!theme || (*theme != "yks" && *theme != "kpss" && *theme != "yds")) {
        return Error{"--theme needs yks, kpss or yds"};
      }
      options.theme = std::string(*theme);
    } else if (arg == "--data-dir") {
      auto dir = value();
      // Empty is refused because an empty field means the default, and the option would be
      // silently lost.
      if (!dir || dir->empty()) return Error{"--data-dir needs a folder"};
      options.dataDir = std::string(*dir);
    } else if (arg == "--content-domain" || arg == "--media-host") {
      auto address = value();
      if (!address || address->empty()) return Error{std::string(arg) + " needs an address"};
      (arg == "--content-domain" ? options.contentDomain : options.mediaHost) =
          std::string(*address);
    } else if (arg == "--ping-address") {
      auto address = value();
      if (!address || !IsIPv4(std::string(*address))) {
        return Error{"--ping-address needs an IPv4 address such as 127.0.0.1"};
      }
      options.pingAddress = std::string(*address);
    } else if (arg == "--analytics-collector") {
      auto url = value();
      if (!url || !IsHttpUrl(*url)) return Error{"--analytics-collector needs an http:// address"};
      options.analyticsCollector = std::string(*url);
    } else if (arg == "--frames") {
      auto count = value();
      int64_t frames = 0;
      if (!count || !ParseCount(*count, frames)) return Error{"--frames needs a whole number"};
      options.frames = frames;
    } else if (arg == "--script") {
      auto file = value();
      if (!file || file->empty()) return Error{"--script needs a file"};
      // With an error_code a path that cannot be examined gives false instead of an exception. A
      // folder such as "/" is no regular file and is refused as well.
      std::error_code error;
      if (!std::filesystem::is_regular_file(*file, error)) {
        return Error{"--script: no such file " + std::string(*file)};
      }
      options.script = std::string(*file);
    } else {
      // Arguments without dashes end here too, as there are no positional ones.
      return Error{"unknown option " + std::string(arg)};
    }
  }
  return options;
}

}  // namespace app
