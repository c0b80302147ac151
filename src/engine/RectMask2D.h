#pragma once
// RectMask2D: clips the drawing of its object's descendants to the object's
// rectangle, and hides what is clipped from the pointer (a scroll area's
// viewport). Main thread only.

#include "engine/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
