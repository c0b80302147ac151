#pragma once
// TextAnchor: where content sits in a rectangle, by row (upper, middle, lower)
// and column (left, centre, right): a label's text, a layout group's children.
// The order is row by row, so index / 3 is the row and index % 3 the column.

#include "engine/EnumNames.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::TextAnchor> {
  static constexpr std::pair<std::string_view, engine::TextAnchor> values[] = {
      {"UpperLeft", engine::TextAnchor::UpperLeft},
      {"UpperCenter", engine::TextAnchor::UpperCenter},
      {"UpperRight", engine::TextAnchor::UpperRight},
      {"MiddleLeft", engine::TextAnchor::MiddleLeft},
      {"MiddleCenter", engine::TextAnchor::MiddleCenter},
      {"MiddleRight", engine::TextAnchor::MiddleRight},
      {"LowerLeft", engine::TextAnchor::LowerLeft},
      {"LowerCenter", engine::TextAnchor::LowerCenter},
      {"LowerRight", engine::TextAnchor::LowerRight}};
};
