#pragma once
// Button: a Selectable that raises onClick when clicked (released over itself
// without a drag) or submitted, while interactable. Handlers bound in the
// layout run first, then those added in code. Main thread only.

#include "engine/Event.h"
#include "engine/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEvent& event) override;
  void OnSubmit() override;

 private:
  void Press();
};

}  // namespace engine
