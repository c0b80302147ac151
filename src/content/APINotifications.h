#pragma once
// APINotifications: one page of the past notifications and the count of all of
// them. A plain record; the content cache keeps it too.

#include <cstdint>
#include <memory>
#include <vector>

#include "content/APINotification.h"
#include "core/RecordFields.h"

namespace content {

struct APINotifications {
  std::vector<std::shared_ptr<APINotification>> notifications;
  int32_t total = 0;

  static constexpr std::string_view kClassName = "APINotifications";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("notifications", &APINotifications::notifications),
                      Field("total", &APINotifications::total)};
  }
};

}  // namespace content
