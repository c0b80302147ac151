#pragma once
// TransformExtension: counting helpers on the UI tree. Main thread only.

namespace engine {
class GameObject;
}

namespace ui {

class TransformExtension {
 public:
  // The number of direct children whose own active flag is on. Children
  // already destroyed (they leave at the end of the frame) are not counted.
  static int GetActiveChildCount(const engine::GameObject& object);
};

}  // namespace ui
