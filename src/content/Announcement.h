#pragma once
// Announcement: the text of one of the publisher's announcements. A plain
// record; read as part of Announcements.

#include <string>

#include "core/RecordFields.h"

namespace content {

struct Announcement {
  std::string text;

  static constexpr std::string_view kClassName = "Announcement";
  static constexpr auto Fields() { return std::tuple{core::Field("text", &Announcement::text)}; }
};

}  // namespace content
