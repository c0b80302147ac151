#pragma once
// SpriteCatalog: the pictures the app ships, by name ("logo", "icons/back",
// "yks/logo"), and their natural size in reference pixels, for images that keep
// their aspect or size themselves to their picture. The SDL2 renderer installs
// the catalogue of the assets folder; without one no picture is known.
// Main thread only.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/Picture.h"
#include "engine/Vector2.h"

namespace engine {

class SpriteCatalog {
 public:
  virtual ~SpriteCatalog() = default;
  // Natural size of the picture, or none when there is no such picture.
  virtual std::optional<Vector2> SpriteSize(std::string_view sprite) const = 0;
  // The picture as pixels at its natural size (for code that hands pictures
  // around, such as a download's placeholder), or none.
  virtual std::shared_ptr<const Picture> PictureOf(std::string_view) const { return nullptr; }

  // The installed catalogue, or one that knows no picture.
  static const SpriteCatalog& Current();
  // The caller keeps ownership and uninstalls it (none) before it goes.
  static void Install(const SpriteCatalog* catalog);
};

}  // namespace engine
