#pragma once
// HeaderText: the title label of a screen's header. Screens set their title
// through the visible screen's header. Lives on the label's object; main
// thread only.

#include <string>

#include "engine/Text.h"
#include "ui/UIElement.h"

namespace ui {

class HeaderText : public UIElementOf<engine::Text> {
 public:
  // The header title of the visible screen (any active HeaderText), or none.
  static HeaderText* GetActive();
  void Set(std::string text) { element().text = std::move(text); }

  static void RegisterClass();
};

}  // namespace ui
