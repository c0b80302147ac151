#pragma once
// SceneToaster: the desktop's toaster. It draws each notice into the app's own
// scene, on the overlay layer above the screens (the object tagged
// "ImportantCanvas"), from the layout template "ToastNotice" (ToastNotice
// removes it after about 2 seconds). A new notice replaces one still up. When
// there is no running engine, no layout templates or no overlay layer, or the
// notice cannot be made, the text is logged instead; Show never throws.
// Owned by the composition root, installed as the platform's toaster; it
// holds no scene state of its own. Main thread only.

#include <string>

#include "platform/Toaster.h"

namespace ui {

class SceneToaster final : public platform::Toaster {
 public:
  void Show(std::string text) override;
};

}  // namespace ui
