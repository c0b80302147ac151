#pragma once
// SvgSize: the natural size of an SVG picture read from the width and height
// of its root element, without drawing it. Layout needs a picture's natural
// size at once, and drawing an SVG at that size only to measure it takes
// milliseconds (tens for a full-screen one). Sizes in pixels ("48", "48px")
// are read, rounded up to whole pixels as the SVG loader does; any other
// unit, a missing attribute or a file that is not an SVG gives none, and the
// caller measures by drawing instead. Stateless; any thread.

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/Vector2.h"

namespace engine {

class SvgSize {
 public:
  // The size declared by the text of an SVG file, or none.
  static std::optional<Vector2> Parse(std::string_view svg);
  // The same from the start of a file, or none when it cannot be read.
  static std::optional<Vector2> Read(const std::filesystem::path& file);
};

}  // namespace engine
