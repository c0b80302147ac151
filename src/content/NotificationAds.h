#pragma once
// NotificationAds: the body of the notification adverts endpoint. A plain
// record; the content cache keeps it too.

#include <cstdint>
#include <memory>
#include <vector>

#include "content/NotificationAd.h"
#include "core/RecordFields.h"

namespace content {

struct NotificationAds {
  int32_t total = 0;
  std::vector<std::shared_ptr<NotificationAd>> notification_ads;

  static constexpr std::string_view kClassName = "NotificationAds";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("total", &NotificationAds::total),
                      Field("notification_ads", &NotificationAds::notification_ads)};
  }
};

}  // namespace content
