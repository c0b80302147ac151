/*
 * Handles the choices of the login screen. A guest login first asks in a popup; agreeing marks the
 * game data, saves it and opens the main menu, while mail login only shows a notice.
 */
#include "account/LoginCanvas.h"

#include "core/GameData.h"
#include "engine/ClassRegistry.h"
#include "storage/DatabaseController.h"
#include "ui/PopupPanel.h"
#include "ui/PreloaderPanel.h"

namespace account {

void LoginCanvas::OnShow() {
  if (ui::UIPanelCollection* panels = panelCollection.get()) panels->Switch("Panel_login");
}

void LoginCanvas::LoginAsGuest() {
  auto& choice = ui::PopupPanel::Create("Uyarı", kGuestWarning);
  choice.AddAction(
      "Evet",
      [weak = weak_from_this(), this] {
        // The callback runs later, when the button is pressed, so the raw this is used only if the
        // weak pointer shows that the canvas still exists.
        if (!weak.expired()) ContinueAsGuest();
      },
      true);
  choice.AddAction("Hayır", {}, true);
  choice.Show();
}

engine::Task<> LoginCanvas::ContinueAsGuest() {
  ui::PreloaderPanel::Show("Bir saniye...");
  gameData().isLoginedOnce = true;
  // The preloader stays up and the main menu stays closed until the save finishes.
  co_await database().SaveGameData(true);
  ui::PreloaderPanel::Hide();
  Find("MainMenuCanvas").Show();
}

void LoginCanvas::ShowMailLogin() {
  ShowMessageBox("Bilgi", "E-posta ile giriş yakında uygulamaya eklenecek.", {}, true, "Tamam");
}

void LoginCanvas::RegisterClass() {
  engine::ClassRegistry::Register<LoginCanvas>("LoginCanvas")
      .Base<ui::UICanvas>()
      .Field("panelCollection", &LoginCanvas::panelCollection)
      .Method("LoginAsGuest", &LoginCanvas::LoginAsGuest)
      .Method("ShowMailLogin", &LoginCanvas::ShowMailLogin);
}

}  // namespace account
