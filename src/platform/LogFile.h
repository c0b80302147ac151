#pragma once
// LogFile: keeps the app's diagnostic lines in a file of the data folder as
// well as on stderr. While it exists it is the engine log's sink; when it goes
// it puts the previous sink back. Made by the app's composition root, one per
// run.
//
// A file line is "2024-05-01T09:30:00.123Z [info] text" (UTC); stderr gets the
// engine's usual "[info] text". The file is appended to; a file that has grown
// past kMaxBytes is moved to "<name>.1" (replacing the older one) when the log
// opens, so two runs' worth at most are kept.
// Thread safety: any thread may write through engine::Log, which serialises
// the calls into the sink.
// Failure: a file that cannot be opened leaves stderr only (said once there).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/Log.h"

namespace platform {

class LogFile {
 public:
  explicit LogFile(const std::filesystem::path& file);
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  bool IsOpen() const { return out_.is_open(); }

  static constexpr const char* kFileName = "pusulam.log";
  static constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;

 private:
  void Write(engine::LogLevel level, std::string_view line);

  std::ofstream out_;  // written by the sink only, under the log's lock
  engine::Log::Sink previous_;
};

}  // namespace platform
