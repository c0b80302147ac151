#pragma once
// Affine2: a 2D affine map, p' = (a*x + c*y + tx, b*x + d*y + ty). The rect
// layout keeps one per object to map its rectangle to the screen (y down).
// Plain data.

#include <cmath>
#include <optional>

#include "engine/Vector2.h"

namespace engine {

struct Affine2 {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float tx = 0;
  float ty = 0;

  friend bool operator==(const Affine2&, const Affine2&) = default;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // This map after `inner`: (this * inner)(p) = this(inner(p)).
  Affine2 operator*(const Affine2& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }

  // None when the map flattens the plane (a scale of zero).
  std::optional<Affine2> Inverse() const {
    const float det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  static Affine2 Translation(Vector2 by) { return {1, 0, 0, 1, by.x, by.y}; }
  static Affine2 Scaling(Vector2 factors) { return {factors.x, 0, 0, factors.y, 0, 0}; }
  // Turns counter-clockwise as seen on a screen whose y axis points down.
  static Affine2 Rotation(float degrees) {
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, -sn, sn, cs, 0, 0};
  }
};

}  // namespace engine
