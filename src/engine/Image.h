#pragma once
// Image: a picture from the sprite catalogue stretched over the object's
// rectangle and multiplied by `color`, or, without a picture, a flat rectangle
// of `color` with rounded corners of `cornerRadius` reference pixels.
// `preserveAspect` fits the picture inside the rectangle keeping its shape.
// The object's rotation turns it (the spinner). As a layout element it asks for
// its picture's natural size. Main thread only.

#include <cstdint>
#include <string>

#include "engine/Graphic.h"
#include "engine/ILayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
 public:
  // Catalogue name of the picture; empty: none.
  std::string sprite;
  bool preserveAspect = false;
  float cornerRadius = 0;

  bool HasSprite() const { return !sprite.empty(); }

  // Where the picture goes inside `rect` (the rectangle itself unless the
  // aspect is kept and the picture's size is known).
  Rect SpriteRect(const Rect& rect) const;

  LayoutSizes LayoutSizesAlong(Axis axis, Vector2 currentSize) const override;
  uint64_t LayoutRevision() const override;
  void Draw(Painter& painter, const DrawArea& area) override;
};

}  // namespace engine
