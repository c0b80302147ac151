#pragma once
// Announcements: the body of the announcements endpoint: the announcements and
// the count of all of them. A plain record; the content cache keeps it too.

#include <cstdint>
#include <memory>
#include <vector>

#include "content/Announcement.h"
#include "core/RecordFields.h"

namespace content {

struct Announcements {
  std::vector<std::shared_ptr<Announcement>> announcements;
  int32_t total = 0;

  static constexpr std::string_view kClassName = "Announcements";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("announcements", &Announcements::announcements),
                      Field("total", &Announcements::total)};
  }
};

}  // namespace content
