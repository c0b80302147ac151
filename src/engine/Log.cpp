/*
 * Passes each line to the installed sink, or to stderr when there is none. One mutex guards both
 * the sink and its replacement.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
  // Created on first use, so logging also works during static initialization.
  static std::mutex mutex;
  return mutex;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

}  // namespace

void Log::Info(std::string_view line) {
  Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
  Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
  Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
  // Held while the sink runs, so a sink must not log or call SetSink itself: the mutex is not
  // recursive.
  std::lock_guard lock(SinkMutex());
  if (CurrentSink()) {
    CurrentSink()(level, line);
    return;
  }
  // Lengths are passed explicitly because a string_view need not end in a null character.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()),
               LevelName(level).data(), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace engine
