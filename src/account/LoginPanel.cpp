/*
 * Gives the back control its action when the panel is shown; the stored sign-in state is read at
 * the press, not at the showing.
 */
#include "account/LoginPanel.h"

#include "account/LoginCanvas.h"
#include "core/GameData.h"
#include "engine/ClassRegistry.h"
#include "storage/DatabaseController.h"
#include "ui/BackButton.h"

namespace account {

void LoginPanel::OnShow() {
  ui::BackButton* back = ui::BackButton::GetActive();
  if (back == nullptr) return;
  back->SetClickAction([weak = weak_from_this(), this] {
    // The action can outlive the panel, so `weak` is tested before `this`.
    if (weak.expired() || !gameObject().ActiveInHierarchy()) return;
    if (gameData().isLoginedOnce) ui::UICanvas::Find("MainMenuCanvas").Show();
  });
}

void LoginPanel::RegisterClass() {
  engine::ClassRegistry::Register<LoginPanel>("LoginPanel").Base<ui::UIPanel>();
}

}  // namespace account
