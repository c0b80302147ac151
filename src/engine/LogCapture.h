#pragma once
// LogCapture: collects the log lines written while it exists (for tests), then
// puts the previous sink back.

#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {

class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(text)});
    });
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { Log::SetSink(std::move(previous_)); }

  std::vector<Line> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // How many lines of `level` contain `fragment`.
  int Count(LogLevel level, std::string_view fragment = {}) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& line : lines_) {
      if (line.level == level && line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace engine
