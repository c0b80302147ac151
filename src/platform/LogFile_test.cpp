// The log file: lines of every level reach the file with a time stamp while it
// is the sink, the previous sink comes back when it goes, runs append, and a
// file grown too large is moved aside.

#include "platform/LogFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/LogCapture.h"
#include "platform/ScratchFolder.h"

namespace platform {
namespace {

// "2024-05-01T09:30:00.123Z [info] text" without the stamp.
std::string WithoutStamp(const std::string& line) {
  return line.size() > 25 && line[23] == 'Z' && line[24] == ' ' ? line.substr(25)
                                                                : "<" + line + ">";
}

TEST(LogFile, LinesReachTheFileWhileItIsTheSinkThenThePreviousSinkIsBack) {
  ScratchFolder folder;
  const auto file = folder.path() / LogFile::kFileName;
  engine::LogCapture before;
  {
    LogFile log(file);
    ASSERT_TRUE(log.IsOpen());
    engine::Log::Info("başladı");
    engine::Log::Warning("yavaş");
    std::thread([] { engine::Log::Error("from a worker"); }).join();
  }
  engine::Log::Info("after");
  {
    LogFile again(file);
    engine::Log::Info("second run");
  }
  const auto lines = ScratchFolder::ReadLines(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(WithoutStamp(lines[0]), "[info] başladı");
  EXPECT_EQ(WithoutStamp(lines[1]), "[warning] yavaş");
  EXPECT_EQ(WithoutStamp(lines[2]), "[error] from a worker");
  EXPECT_EQ(WithoutStamp(lines[3]), "[info] second run");
  // The capture installed before got only what came while no file was the sink.
  ASSERT_EQ(before.lines().size(), 1u);
  EXPECT_EQ(before.lines()[0].text, "after");
}

TEST(LogFile, AMissingFolderIsMade) {
  ScratchFolder folder;
  const auto file = folder.path() / "data" / LogFile::kFileName;
  {
    LogFile log(file);
    engine::Log::Info("first line");
  }
  EXPECT_EQ(ScratchFolder::ReadLines(file).size(), 1u);
}

TEST(LogFile, AFileGrownTooLargeIsMovedAsideWhenTheLogOpens) {
  ScratchFolder folder;
  const auto file = folder.path() / LogFile::kFileName;
  {
    std::ofstream big(file);
    big << std::string(LogFile::kMaxBytes + 1, 'x');
  }
  {
    LogFile log(file);
    engine::Log::Info("fresh");
  }
  EXPECT_EQ(ScratchFolder::ReadLines(file).size(), 1u);
  auto older = file;
  older += ".1";
  EXPECT_EQ(std::filesystem::file_size(older), LogFile::kMaxBytes + 1);
}

TEST(LogFile, AFileThatCannotBeOpenedLeavesTheSinkAsItWas) {
  ScratchFolder folder;
  engine::LogCapture capture;
  std::ofstream(folder.path() / "a-file") << "not a folder";
  LogFile log(folder.path() / "a-file" / LogFile::kFileName);
  EXPECT_FALSE(log.IsOpen());
  engine::Log::Info("still captured");
  EXPECT_EQ(capture.Count(engine::LogLevel::Info, "still captured"), 1);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "cannot be opened"), 1);
}

}  // namespace
}  // namespace platform
