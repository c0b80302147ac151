#pragma once
// Painter: what widgets draw with. All coordinates are screen pixels (origin
// top left, y down); sizes of text are pixel sizes. The SDL2 renderer
// implements it; tests may record the calls. Main thread only, and only during
// a draw pass.

#include <memory>
#include <string_view>

#include "engine/Color.h"
#include "engine/Picture.h"
#include "engine/Rect.h"

namespace engine {

class Painter {
 public:
  virtual ~Painter() = default;

  // A filled rectangle; `cornerRadius` in pixels rounds its four corners.
  virtual void FillRect(const Rect& rect, Color color, float cornerRadius) = 0;
  // The named picture stretched over `rect`, multiplied by `tint`, turned
  // `rotation` degrees clockwise about the rectangle's centre. An unknown
  // picture draws nothing.
  virtual void DrawSprite(std::string_view sprite, const Rect& rect, Color tint,
                          float rotation) = 0;
  // A picture that did not ship with the app, the same way.
  virtual void DrawPicture(const std::shared_ptr<const Picture>& picture, const Rect& rect,
                           Color tint, float rotation) = 0;
  // One run of UTF-8 text in one style; `topLeft` is the top of its line box.
  // Returns the run's advance width in pixels, so that the next run follows.
  virtual float DrawText(std::string_view text, Vector2 topLeft, float pixelSize, bool bold,
                         std::string_view font, Color color) = 0;
  // Drawing is limited to the intersection of the pushed rectangles.
  virtual void PushClip(const Rect& rect) = 0;
  virtual void PopClip() = 0;
};

}  // namespace engine
