/*
 * Converts between themes and their names by scanning one shared table, so both directions know
 * the same names.
 */
#include "core/Theme.h"

#include <cctype>

namespace core {

std::string_view ThemeName(Theme theme) {
  for (const auto& [name, value] : engine::EnumNames<Theme>::values) {
    if (value == theme) return name;
  }
  return "Normal";
}

std::optional<Theme> ThemeFromName(std::string_view name) {
  for (const auto& [known, value] : engine::EnumNames<Theme>::values) {
    if (known.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      // The cast is needed because toupper is undefined for negative char values, which bytes
      // above 127 can be.
      same = std::toupper(static_cast<unsigned char>(known[i])) ==
             std::toupper(static_cast<unsigned char>(name[i]));
    }
    if (same) return value;
  }
  return std::nullopt;
}

}  // namespace core
