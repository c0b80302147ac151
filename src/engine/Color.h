#pragma once
// Color: an sRGB colour with alpha, each channel 0..255.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  friend bool operator==(const Color&, const Color&) = default;

  // Parses "#RRGGBB" or "#RRGGBBAA"; none for anything else.
  static std::optional<Color> FromHex(std::string_view text);
};

}  // namespace engine
