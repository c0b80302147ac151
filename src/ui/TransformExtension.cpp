/*
 * Walks the child list anew on each call and keeps no count between calls.
 */
#include "ui/TransformExtension.h"

#include "engine/GameObject.h"

namespace ui {

int TransformExtension::GetActiveChildCount(const engine::GameObject& object) {
  int count = 0;
  for (const auto& child : object.children()) {
    if (child->IsAlive() && child->ActiveSelf()) ++count;
  }
  return count;
}

}  // namespace ui
