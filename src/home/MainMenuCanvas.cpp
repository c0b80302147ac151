/*
 * Runs the main menu: every showing sets the scanner entry and the back action, while the first
 * one also starts the content reads and the database load. Entries open their screen if a layout
 * template for it exists, else a message box. The back key leads to the exit dialog.
 */
#include "home/MainMenuCanvas.h"

#include "content/APIParser.h"
#include "core/AppHelper.h"
#include "core/Wait.h"
#include "engine/ClassRegistry.h"
#include "storage/DatabaseController.h"
#include "ui/BackButton.h"
#include "ui/PopupPanel.h"
#include "ui/UIController.h"

namespace home {

void MainMenuCanvas::OnShow() {
  if (engine::GameObject* entry = qrCode.get())
    entry->SetActive(ui::UIController::Instance().theme != core::Theme::KPSS);
  if (!didAsyncRun) {
    // The home content; each read runs on in the background.
    content::APIParser& parser = apiParser();
    parser.ParseAnnouncements();
    parser.ParseExams();
    parser.ParseSliders();
    parser.ParseLectures();
    parser.ParseTopics(false, true);
  }
  // The button may keep this action after the screen is destroyed, so the weak pointer is tested
  // before `this` is used.
  if (ui::BackButton* back = ui::BackButton::GetActive()) {
    // The component's own coroutine: it ends with the screen.
    back->SetClickAction([weak = weak_from_this(), this] {
      if (!weak.expired()) ShowExitDialog();
    });
  }
  if (didAsyncRun) return;
  if (!database().isLoaded) database().LoadAll();  // not awaited
  // Set last, since both first-showing blocks above depend on it still being false.
  didAsyncRun = true;
}

void MainMenuCanvas::OpenEntry(std::string screenName) {
  // "TestsCanvas", for example, is looked up as "uiElements/TestsCanvas".
  if (ui::UIController::templates != nullptr &&
      ui::UIController::templates->Has("uiElements/" + screenName)) {
    ShowCanvas(std::move(screenName));
    return;
  }
  ShowMessageBox("Bilgi", kNotReadyBody, {}, true, "Tamam");
}

engine::Task<> MainMenuCanvas::ShowExitDialog() {
  co_await core::Wait::Seconds(0.2);
  auto& dialog = ui::PopupPanel::Create("Dikkat", kExitBody);
  dialog.AddAction(
      "Evet", [] { core::AppHelper::QuitSafe(); }, true);
  // No action of its own: this button only closes the dialog.
  dialog.AddAction("Hayır", {}, true);
  dialog.AddAction(
      "Oy Ver", [] { core::AppHelper::Vote(); }, true);
  dialog.Show();
}

void MainMenuCanvas::RegisterClass() {
  engine::ClassRegistry::Register<MainMenuCanvas>("MainMenuCanvas")
      .Base<ui::UICanvas>()
      .Field("qrCode", &MainMenuCanvas::qrCode)
      .Method("OpenEntry", &MainMenuCanvas::OpenEntry);
}

}  // namespace home
