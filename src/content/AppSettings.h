#pragma once
// AppSettings: the body of the settings endpoint: the settings texts matching
// the asked name. A plain record; the content cache keeps it too.

#include <memory>
#include <vector>

#include "content/AppSetting.h"
#include "core/RecordFields.h"

namespace content {

struct AppSettings {
  std::vector<std::shared_ptr<AppSetting>> settings;

  static constexpr std::string_view kClassName = "AppSettings";
  static constexpr auto Fields() {
    return std::tuple{core::Field("settings", &AppSettings::settings)};
  }
};

}  // namespace content
