#pragma once
// App: one of the publisher's other apps: id, name, the store address a tap
// opens and the picture name under the server's picture prefix. A plain
// record; read as part of OtherApps.

#include <cstdint>
#include <string>

#include "core/RecordFields.h"

namespace content {

struct App {
  int32_t id = 0;
  std::string name;
  std::string link;
  std::string photo;

  static constexpr std::string_view kClassName = "App";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("id", &App::id), Field("name", &App::name), Field("link", &App::link),
                      Field("photo", &App::photo)};
  }
};

}  // namespace content
