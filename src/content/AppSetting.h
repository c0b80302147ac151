#pragma once
// AppSetting: one named settings text of the server (about texts, contact
// addresses, the privacy agreement). A plain record; read as part of
// AppSettings.

#include <string>

#include "core/RecordFields.h"

namespace content {

struct AppSetting {
  std::string name;
  std::string value;

  static constexpr std::string_view kClassName = "AppSetting";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("name", &AppSetting::name), Field("value", &AppSetting::value)};
  }
};

}  // namespace content
