/*
 * Turns hex colour text into channel values: FromHex checks the leading # and the length, then
 * hands each pair of digits to HexByte, and a single bad digit rejects the whole text.
 */
#include "engine/Color.h"

namespace engine {
namespace {

std::optional<uint8_t> HexByte(std::string_view two) {
  int value = 0;
  for (char c : two) {
    value <<= 4;
    if (c >= '0' && c <= '9') {
      value |= c - '0';
    } else if (c >= 'a' && c <= 'f') {
      value |= c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      value |= c - 'A' + 10;
    } else {
      return std::nullopt;
    }
  }
  return static_cast<uint8_t>(value);
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
    return std::nullopt;
  }
  // Alpha starts at 255, so the seven-character form, which fills only three channels, comes out
  // opaque.
  uint8_t channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    auto byte = HexByte(text.substr(1 + i * 2, 2));
    if (!byte) return std::nullopt;
    channels[i] = *byte;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
