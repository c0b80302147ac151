#pragma once
// RecordingAnalytics: a stand-in analytics service for tests that keeps every
// event with the user id current when it was logged, and counts the user id
// changes. Main thread only; it notes the thread of each event so tests can
// tell where events arrived.

#include <string>
#include <thread>
#include <vector>

#include "platform/AnalyticsSink.h"

namespace platform {

class RecordingAnalytics final : public AnalyticsSink {
 public:
  struct Event {
    std::string userId;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    std::thread::id thread;
  };

  void SetUserId(const std::string& id) override {
    userId = id;
    ++userIdSets;
  }
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override {
    events.push_back({userId, name, parameters, std::this_thread::get_id()});
  }

  std::string userId;
  int userIdSets = 0;
  std::vector<Event> events;
};

}  // namespace platform
