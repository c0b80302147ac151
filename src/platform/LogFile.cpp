/*
 * Copies log lines to stderr and a file by acting as the log's sink while the object lives. The
 * constructor moves a large file aside before it opens the file for appending, and the destructor
 * puts the former sink back.
 */
#include "platform/LogFile.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "platform/UtcTime.h"

namespace platform {
namespace {

void MoveAsideWhenLarge(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  // A file that does not exist yet also ends here, through the error.
  if (error || size <= LogFile::kMaxBytes) return;
  std::filesystem::path older = file;
  older += ".1";
  // Replaces an earlier ".1" file, so one older log is kept.
  std::filesystem::rename(file, older, error);
}

}  // namespace

LogFile::LogFile(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);  // failure shows at the open
  MoveAsideWhenLarge(file);
  out_.open(file, std::ios::app);
  if (!out_) {
    engine::Log::Warning("log file " + file.string() + " cannot be opened; logging to stderr only");
    return;
  }
  previous_ = engine::Log::SetSink(
      [this](engine::LogLevel level, std::string_view line) { Write(level, line); });
}

LogFile::~LogFile() {
  // The file is open exactly when the constructor replaced the sink, which holds a pointer to this
  // object.
  if (out_.is_open()) engine::Log::SetSink(std::move(previous_));
}

void LogFile::Write(engine::LogLevel level, std::string_view line) {
  const std::string_view levelName = engine::Log::LevelName(level);
  // A string_view need not end in a null character, so the lengths are passed along.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(levelName.size()), levelName.data(),
               static_cast<int>(line.size()), line.data());
  out_ << UtcTime::Now() << " [" << levelName << "] " << line << '\n';
  out_.flush();
}

}  // namespace platform
