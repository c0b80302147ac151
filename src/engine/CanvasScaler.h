#pragma once
// CanvasScaler: fits the reference resolution (1080 x 1920, portrait) to a
// window. The scale factor (window pixels per reference pixel) blends, on a
// logarithmic scale, the factor that fits the width (matchWidthOrHeight = 0)
// and the one that fits the height (1), so that 0.5 treats a window twice as
// wide and half as high as unscaled. The canvas then measures the window size
// divided by that factor in reference pixels.
//
// A component on the canvas root, settable from templates; Fit itself is pure.
// Main thread only. A window without area gets factor 1 and an empty canvas.

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

struct CanvasFit {
  float scaleFactor = 1;  // window pixels per reference pixel
  Vector2 canvasSize;     // the canvas in reference pixels
  // The canvas on screen: the whole window, for RectLayout's root.
  Rect ScreenRect() const { return {0, 0, canvasSize.x * scaleFactor, canvasSize.y * scaleFactor}; }
};

class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
  // 0 fits the width, 1 the height; values outside 0..1 are clamped.
  float matchWidthOrHeight = 0;

  CanvasFit Fit(Vector2 windowSize) const;
};

}  // namespace engine
