#include "engine/InputCaret.h"

#include "engine/InputField.h"

namespace engine {

InputCaret::InputCaret() {
  color = Color{0x1F, 0x29, 0x33, 0xFF};
  raycastTarget = false;
}

void InputCaret::Draw(Painter& painter, const DrawArea& area) {
  const InputField* owner = field.get();
  if (owner == nullptr || !owner->isFocused()) return;
  const InputField::CaretShape shape = owner->ShapeIn(area);
  if (owner->HasSelection()) {
    for (const Rect& band : shape.selection)
      painter.FillRect(band, Multiply(selectionColor, tint()), 0);
  } else if (owner->CaretBlinkOn()) {
    painter.FillRect(shape.caret, DrawColor(), 0);
  }
}

}  // namespace engine
