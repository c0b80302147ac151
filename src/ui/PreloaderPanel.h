#pragma once
// PreloaderPanel: the progress overlay. It covers the screens (taps do not
// reach what is beneath) and shows one line of text such as "Yükleniyor...".
// At most one exists: Show removes the others first. It has no time-out: it
// stays until PreloaderPanel::Hide, the next Show or a message box removes
// it. Made from the layout template "PreloaderPanel" under the root UI
// container; it belongs to the UI tree. Main thread only.

#include <string>

#include "engine/ComponentRef.h"
#include "engine/Text.h"
#include "ui/UIPanel.h"

namespace ui {

class PreloaderPanel : public UIPanel {
 public:
  // The overlay asked for by a call `PreloaderPanel::Hide()`, which removes
  // every overlay: a panel's own Hide cannot be class-wide, so this one takes
  // a defaulted tag instead. Through a UIPanel reference Hide() is the panel's
  // (deactivates this overlay only).
  struct Every {};

  engine::ComponentRef<engine::Text> body;

  // Removes every overlay, makes a new one with `body` and shows it. Throws
  // when the template or the root container is missing.
  static PreloaderPanel& Show(const std::string& body);
  using UIPanel::Show;
  // Destroys every overlay (at the end of the frame); with none, nothing.
  static void Hide(Every = {});

  static void RegisterClass();
};

}  // namespace ui
