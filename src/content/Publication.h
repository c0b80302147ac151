#pragma once
// Publication: one of the publisher's books: id, title, the address a tap
// opens and the picture name under the server's picture prefix. A plain
// record; read as part of Publications.

#include <cstdint>
#include <string>

#include "core/RecordFields.h"

namespace content {

struct Publication {
  int32_t id = 0;
  std::string name;
  std::string link;
  std::string photo;

  static constexpr std::string_view kClassName = "Publication";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("id", &Publication::id), Field("name", &Publication::name),
                      Field("link", &Publication::link), Field("photo", &Publication::photo)};
  }
};

}  // namespace content
