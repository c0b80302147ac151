#pragma once
// UIPopup<T>: the base of a typed pop-up, a panel class T with its own layout
// template named as T is registered (for example "CategorySelectPanel").
// Create makes one on the overlay layer (the object tagged "ImportantCanvas",
// above the screens) and shows it; Hide destroys it, so each showing is a new
// object. The pop-up belongs to the UI tree. Main thread only.
//
//   class CategorySelectPanel : public ui::UIPopup<CategorySelectPanel> { ... };
//   CategorySelectPanel& panel = CategorySelectPanel::Create();

#include "ui/LayoutTemplates.h"
#include "ui/UIPanel.h"

namespace ui {

template <class T>
class UIPopup : public UIPanel {
 public:
  // Instantiates T's template under the overlay layer, then its Show (T's
  // OnShow runs). Throws when T is not registered, or the template or the
  // overlay layer is missing.
  static T& Create() {
    T& popup = LayoutTemplates::Instantiate<T>(LayoutTemplates::ClassName<T>(),
                                               LayoutTemplates::ImportantCanvas());
    static_cast<UIPanel&>(popup).Show();
    return popup;
  }

  // Destroys the pop-up's object (at the end of the frame).
  void Hide() override { gameObject().Destroy(); }
};

}  // namespace ui
