#pragma once
// Image: a picture stretched over the object's rectangle and multiplied by
// `color`: a downloaded `picture` when one is set, else the sprite catalogue's
// `sprite`; without either, a flat rectangle
// of `color` with rounded corners of `cornerRadius` reference pixels.
// `preserveAspect` fits the picture inside the rectangle keeping its shape.
// The object's rotation turns it (the spinner). As a layout element it asks for
// its picture's natural size. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Graphic.h"
#include "engine/ILayoutElement.h"
#include "engine/Picture.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
 public:
  // Catalogue name of the picture; empty: none.
  std::string sprite;
  // A picture from outside the app (a download); drawn instead of `sprite`.
  std::shared_ptr<const Picture> picture;
  bool preserveAspect = false;
  float cornerRadius = 0;

  bool HasSprite() const { return picture != nullptr || !sprite.empty(); }

  // Where the picture goes inside `rect` (the rectangle itself unless the
  // aspect is kept and the picture's size is known).
  Rect SpriteRect(const Rect& rect) const;

  // The size of the picture shown, when known.
  std::optional<Vector2> NaturalSize() const;

  LayoutSizes LayoutSizesAlong(Axis axis, Vector2 currentSize) const override;
  uint64_t LayoutRevision() const override;
  void Draw(Painter& painter, const DrawArea& area) override;
};

}  // namespace engine
