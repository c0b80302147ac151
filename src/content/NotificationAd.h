#pragma once
// NotificationAd: one advert of the notification screen: id, title, the address
// a tap opens, the picture name under the server's picture prefix, the
// platform it is meant for and whether it may be shown. A plain record; read as
// part of NotificationAds.

#include <cstdint>
#include <string>

#include "core/RecordFields.h"

namespace content {

struct NotificationAd {
  int32_t id = 0;
  std::string name;
  std::string link;
  std::string photo;
  std::string environment;
  bool enabled = false;

  static constexpr std::string_view kClassName = "NotificationAd";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("id", &NotificationAd::id),
                      Field("name", &NotificationAd::name),
                      Field("link", &NotificationAd::link),
                      Field("photo", &NotificationAd::photo),
                      Field("environment", &NotificationAd::environment),
                      Field("enabled", &NotificationAd::enabled)};
  }
};

}  // namespace content
