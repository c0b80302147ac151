#pragma once
// SliderData: one slide of the main menu's slider: the address a tap opens and
// the absolute address of its picture. A plain record; read from the sliders
// body, owned by the content store.

#include <string>

#include "core/RecordFields.h"

namespace content {

struct SliderData {
  std::string url;
  std::string spriteUrl;

  static constexpr std::string_view kClassName = "SliderData";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("url", &SliderData::url), Field("spriteUrl", &SliderData::spriteUrl)};
  }
};

}  // namespace content
