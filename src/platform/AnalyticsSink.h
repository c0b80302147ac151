#pragma once
// AnalyticsSink: the analytics service as the app sees it: a current user id
// and named events, each with an ordered list of text parameters. The event
// log (core::Logger) is its only caller. Main thread only.
// Failure: an event that cannot be kept or sent is dropped (and the reason
// logged); callers never see an error.

#include <string>
#include <vector>

namespace platform {

struct AnalyticsParameter {
  std::string name;
  std::string value;

  bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // The user id that the following events belong to.
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void LogEvent(const std::string& name,
                        const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace platform
