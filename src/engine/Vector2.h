#pragma once
// Vector2: a 2D point or size in reference pixels.

namespace engine {

struct Vector2 {
  float x = 0;
  float y = 0;

  friend bool operator==(const Vector2&, const Vector2&) = default;
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
};

}  // namespace engine
