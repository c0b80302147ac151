#include "engine/Graphic.h"

namespace engine {

Color Multiply(Color a, Color b) {
  auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

Color Graphic::DrawColor() const {
  return Multiply(color, tint_);
}

}  // namespace engine
