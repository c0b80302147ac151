#pragma once
// Theme: the exam theme of a build. It picks the content server, the assets and
// colours, the built-in flash card files and the package identifier.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/EnumNames.h"

namespace core {

enum class Theme : int32_t { Normal = -1, YKS = 0, KPSS = 1, YDS = 2 };

// The enum value's name as written in code: "Normal", "YKS", "KPSS", "YDS".
std::string_view ThemeName(Theme theme);
// Reads a name in any letter case ("yks", "KPSS"); none for an unknown name.
std::optional<Theme> ThemeFromName(std::string_view name);

}  // namespace core

template <>
struct engine::EnumNames<core::Theme> {
  static constexpr std::pair<std::string_view, core::Theme> values[] = {
      {"Normal", core::Theme::Normal},
      {"YKS", core::Theme::YKS},
      {"KPSS", core::Theme::KPSS},
      {"YDS", core::Theme::YDS}};
};
