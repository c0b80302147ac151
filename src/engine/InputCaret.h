#pragma once
// InputCaret: draws an input field's caret (a thin line that blinks while the
// field is focused) and its selection (a light band over the selected letters).
// The InputField creates it on a child "Caret" of its text object, stretched
// over the text, and asks the field where the caret and selection are. It
// takes no pointer hits. Main thread only.

#include "engine/ComponentRef.h"
#include "engine/Graphic.h"

namespace engine {

class InputField;

class InputCaret : public Graphic {
 public:
  InputCaret();

  ComponentRef<InputField> field;
  // `color` is the caret's colour.
  Color selectionColor{0x1E, 0x63, 0xB5, 0x48};

  void Draw(Painter& painter, const DrawArea& area) override;
};

}  // namespace engine
