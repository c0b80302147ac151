#pragma once
// UtcTime: the wall-clock time as written into the app's own files (log lines,
// analytics lines): ISO 8601 in UTC with milliseconds. Any thread.

#include <string>

namespace platform {

class UtcTime {
 public:
  // "2024-05-01T09:30:00.123Z".
  static std::string Now();
};

}  // namespace platform
