#pragma once
// PointerEvent: what the event system tells a handler about the pointer (the
// mouse on the desktop, a finger on a phone). Positions are screen pixels
// (origin top left, y down). Plain data.

#include "engine/Vector2.h"

namespace engine {

class GameObject;

struct PointerEvent {
  Vector2 position;       // where the pointer is now
  Vector2 pressPosition;  // where it went down
  Vector2 delta;          // movement since the last event of this press
  float scrollDelta = 0;  // wheel steps, positive away from the user (scroll up)
  // The object that got the press, or none (for handlers that want to tell
  // whether a release belongs to them).
  GameObject* pressTarget = nullptr;
};

}  // namespace engine
