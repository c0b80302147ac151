#pragma once
// Log: the engine's diagnostic line log (info, warning, error).
// Any thread may write; lines go to one sink at a time, stderr by default.
// Tests and the app's event log replace the sink to capture or redirect lines.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // Replaces the sink and returns the previous one. An empty sink restores stderr.
  static Sink SetSink(Sink sink);

  static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
