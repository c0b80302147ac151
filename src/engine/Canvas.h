#pragma once
// Canvas: marks a top-level object as the root of a drawn UI tree. Canvases
// are drawn in order of `sortingOrder` (equal ones in scene order), later ones
// on top; the overlay layer for pop-ups is a canvas with a higher order. A
// CanvasScaler on the same object fits the reference resolution to the window;
// without one a reference pixel is a screen pixel. Main thread only.

#include "engine/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

}  // namespace engine
