#pragma once
// LoginCanvas: the sign-in screen, shown at start-up until the student has
// passed it once (signed in, or gone on as a guest). Its panel collection
// holds the start panel "Panel_login", shown whenever the screen is shown.
// Guest use asks once more, because a guest's data is not backed up; "Evet"
// stores that the screen was passed and opens the main menu. Main thread only.

#include "engine/ComponentRef.h"
#include "engine/Task.h"
#include "ui/UICanvas.h"
#include "ui/UIPanelCollection.h"

namespace account {

class LoginCanvas : public ui::UICanvas {
 public:
  engine::ComponentRef<ui::UIPanelCollection> panelCollection;

  void OnShow() override;
  // The guest choice pop-up.
  void LoginAsGuest();
  // The e-mail sign-in entry of the start panel.
  void ShowMailLogin();

  static constexpr const char* kGuestWarning =
      "Misafir kullanıcıların uygulama içerisindeki verileri buluta yedeklenmez. \nMisafir "
      "olarak devam etmek istiyor musunuz?";

  static void RegisterClass();

 private:
  engine::Task<> ContinueAsGuest();
};

}  // namespace account
