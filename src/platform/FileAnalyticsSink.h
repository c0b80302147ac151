#pragma once
// FileAnalyticsSink: the analytics service of a desktop or headless run. Each
// event becomes one JSON line appended to a file of the data folder
// ("analytics.jsonl") and, when a collector address is given, is also posted
// there as the request body (CollectorClient):
//
//   {"time":"2024-05-01T09:30:00.123Z","userId":"u1","name":"exception",
//    "parameters":[{"name":"uid","value":"..."},{"name":"firebaseId","value":"u1"},
//                  {"name":"message","value":"..."}]}
//
// (on one line). "userId" is the id last given to SetUserId; parameters keep
// their order. Text that is not valid UTF-8 is written with U+FFFD in place of
// the bad bytes. Made by the app's composition root; main thread only.
// Failure: a file that cannot be written drops the line (said once in the
// log); the post goes out all the same.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnalyticsSink.h"
#include "platform/CollectorClient.h"

namespace platform {

class FileAnalyticsSink final : public AnalyticsSink {
 public:
  // An empty `collectorUrl` keeps events in the file only.
  FileAnalyticsSink(const std::filesystem::path& file, const std::string& collectorUrl);

  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override;

  // The JSON line of one event (without the line break).
  static std::string Line(const std::string& time, const std::string& userId,
                          const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters);

  static constexpr const char* kFileName = "analytics.jsonl";

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  bool fileFailed_ = false;
  std::string userId_;
  std::unique_ptr<CollectorClient> collector_;
};

}  // namespace platform
