#pragma once
// PopupPanel: the message box. A title, a body text and a row of buttons,
// each with its own action. Made from the layout template "PopupPanel" under
// the root UI container, hidden, by Create; the caller adds buttons and shows
// it. Closing it destroys its object (at the end of the frame), so a closed
// box cannot be shown again. The box belongs to the UI tree; whoever keeps a
// pointer to it past the frame it closes in holds a dangling one (keep an
// engine::ComponentRef instead). Main thread only.
//
// Layout fields: `title` and `body` (labels), `panelButton` (the name of the
// layout template of one button, "PopupButton": an engine::Button with an
// engine::Text among its children; a template because objects cannot be
// copied in the scene) and `panelButtonsGroup` (the container the buttons go
// under, in the order they are added).

#include <functional>
#include <string>
#include <string_view>

#include "engine/ComponentRef.h"
#include "engine/ObjectRef.h"
#include "engine/Task.h"
#include "engine/Text.h"
#include "ui/UIPanel.h"

namespace ui {

class PopupPanel : public UIPanel {
 public:
  engine::ComponentRef<engine::Text> title;
  engine::ComponentRef<engine::Text> body;
  std::string panelButton = "PopupButton";
  engine::ObjectRef panelButtonsGroup;

  // A hidden box under the root UI container with the title (FormatTitleText)
  // and the body text as given. Throws when the template or the root
  // container is missing.
  static PopupPanel& Create(const std::string& title, const std::string& body);
  // The one-call box of GameBehaviour::ShowMessageBox: Create, when
  // `hasButton` AddAction(okButton, onClick or nothing, true), Show, and
  // PreloaderPanel::Hide.
  static PopupPanel& ShowMessageBox(const std::string& title, const std::string& message,
                                    std::function<void()> onClick = {}, bool hasButton = true,
                                    const std::string& okButton = "Tamam");

  // Adds a button labelled `name` after the others. A tap runs `action` (may
  // be empty) and then, when `closeAfter`, destroys the box.
  void AddAction(const std::string& name, std::function<void()> action, bool closeAfter);
  // Removes every button.
  void ClearActions();
  // Destroys the box `time` seconds later (unscaled). Owned by the box: when
  // the box is gone by then, nothing happens.
  engine::Task<> Disappear(float time);
  // Destroys the box; for close controls bound in the layout.
  void PopupButton_Click();

  // Upper-cased one character to one, accents dropped, wrapped in "<" and ">",
  // spaces as "=": "Test Bitti" gives "<TEST=BITTI>".
  static std::string FormatTitleText(std::string_view title);

  static void RegisterClass();
};

}  // namespace ui
