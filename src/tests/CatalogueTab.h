#pragma once
// CatalogueTab: one tab of the test catalogue's tab bar (free tests, saved
// tests). Its screen marks the tab of the panel shown: `selectedLook` (the
// theme-coloured label and underline) is active while the tab is selected,
// `plainLook` (the quiet label) while it is not. The tap itself is bound in the
// layout to the screen. Lives on the tab's object; main thread only.

#include "engine/ObjectRef.h"
#include "ui/UIElement.h"

namespace tests {

class CatalogueTab : public ui::UIElement {
 public:
  engine::ObjectRef selectedLook;
  engine::ObjectRef plainLook;

  void Mark(bool selected);
  // Whether the tab was last marked selected.
  bool isSelected() const { return selected_; }

  static void RegisterClass();

 private:
  bool selected_ = false;
};

}  // namespace tests
