#pragma once
// Graphic: the base of every component that draws (Image, Text, and the
// widgets' parts). It has a colour, a tint that selectable controls set while
// pressed or disabled (multiplied with the colour when drawn), and whether it
// takes pointer hits. Objects without a Graphic, or whose Graphic does not take
// hits, are transparent to the pointer.
//
// The UI system calls Draw in tree order (parents before children), so later
// siblings cover earlier ones, with the object's place on screen. Main thread
// only.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Painter.h"
#include "engine/Rect.h"

namespace engine {

// Where an object is drawn this frame.
struct DrawArea {
  Rect rect;           // screen pixels, before rotation
  float rotation = 0;  // degrees clockwise about the rectangle's centre
  float scale = 1;     // screen pixels per reference pixel
};

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  // Multiplied with `color` when drawing; white leaves the colour unchanged.
  void SetTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  // color × tint, channel by channel.
  Color DrawColor() const;

  virtual void Draw(Painter& painter, const DrawArea& area) = 0;

 private:
  Color tint_;
};

// Channel-wise product of two colours (255 = 1).
Color Multiply(Color a, Color b);

}  // namespace engine
