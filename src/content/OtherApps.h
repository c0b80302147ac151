#pragma once
// OtherApps: one page of the other apps endpoint. A plain record; the content
// cache keeps it too.

#include <memory>
#include <vector>

#include "content/App.h"
#include "core/RecordFields.h"

namespace content {

struct OtherApps {
  std::vector<std::shared_ptr<App>> other_apps;

  static constexpr std::string_view kClassName = "OtherApps";
  static constexpr auto Fields() {
    return std::tuple{core::Field("other_apps", &OtherApps::other_apps)};
  }
};

}  // namespace content
