/*
 * Fills the engine's class registry with the toolkit's classes and then the app's own, and finally
 * installs the object through which the content store reaches the app's panels. Each class brings
 * its own RegisterClass, so this code holds only the list and its order. The list runs from shared
 * bases to the screens and panels built on them, and the installation comes last, when the panel
 * classes it looks for are registered.
 */
#include "home/AppClasses.h"

#include "account/LoginCanvas.h"
#include "account/LoginPanel.h"
#include "content/APIController.h"
#include "content/APIParser.h"
#include "content/InternetController.h"
#include "content/JsonController.h"
#include "content/WWWHelper.h"
#include "core/GameController.h"
#include "core/MainThreadHelper.h"
#include "engine/ToolkitClasses.h"
#include "flashcards/FlashCardsCanvas.h"
#include "flashcards/HandyFlashCardsPanel.h"
#include "home/AppContentScreens.h"
#include "home/MainMenuCanvas.h"
#include "home/OtherAppsPanel.h"
#include "home/PublicationsPanel.h"
#include "home/SplashScreenCanvas.h"
#include "notifications/PushController.h"
#include "storage/CacheController.h"
#include "storage/Database.h"
#include "storage/DatabaseController.h"
#include "tests/CatalogueTab.h"
#include "tests/PersonalTestListPanel.h"
#include "tests/QuestionAnswerButton.h"
#include "tests/TestElement.h"
#include "tests/TestListPanel.h"
#include "tests/TestScreenCanvas.h"
#include "tests/TestScreenPanel.h"
#include "tests/TestsCanvas.h"
#include "ui/BackButton.h"
#include "ui/GameRestarter.h"
#include "ui/HeaderText.h"
#include "ui/LoadingIcon.h"
#include "ui/PopupPanel.h"
#include "ui/PreloaderPanel.h"
#include "ui/ScrollbarController.h"
#include "ui/ToastNotice.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UIController.h"
#include "ui/UIDataNavigation.h"
#include "ui/UIPanel.h"
#include "ui/UIPanelCollection.h"
#include "ui/UIThemedElement.h"
#include "video/PlaylistPanel.h"
#include "video/VideoListCanvas.h"

namespace home {

void RegisterAppClasses() {
  engine::RegisterToolkitClasses();
  // A new component class needs its own line in this list before a scene or layout template can
  // name it.
  core::MainThreadHelper::RegisterClass();
  core::GameController::RegisterClass();
  storage::Database::RegisterClass();
  storage::DatabaseController::RegisterClass();
  storage::CacheController::RegisterClass();
  content::InternetController::RegisterClass();
  content::WWWHelper::RegisterClass();
  content::APIController::RegisterClass();
  content::APIParser::RegisterClass();
  content::JsonController::RegisterClass();
  notifications::PushController::RegisterClass();
  // UICanvas and UIPanel come ahead of the app's screens and panels because registrations such as
  // those of MainMenuCanvas and HandyFlashCardsPanel name them in Base<>. Keep a new base class
  // above the classes that derive from it.
  ui::UICanvas::RegisterClass();
  ui::UIPanel::RegisterClass();
  ui::UIController::RegisterClass();
  ui::UIThemedElement::RegisterClass();
  ui::UIPanelCollection::RegisterClass();
  ui::UIDataNavigation::RegisterClass();
  ui::UIButton::RegisterClass();
  ui::BackButton::RegisterClass();
  ui::HeaderText::RegisterClass();
  ui::ScrollbarController::RegisterClass();
  ui::PopupPanel::RegisterClass();
  ui::PreloaderPanel::RegisterClass();
  ui::LoadingIcon::RegisterClass();
  ui::GameRestarter::RegisterClass();
  account::LoginCanvas::RegisterClass();
  account::LoginPanel::RegisterClass();
  SplashScreenCanvas::RegisterClass();
  MainMenuCanvas::RegisterClass();
  OtherAppsPanel::RegisterClass();
  PublicationsPanel::RegisterClass();
  tests::TestsCanvas::RegisterClass();
  tests::TestListPanel::RegisterClass();
  tests::PersonalTestListPanel::RegisterClass();
  tests::TestElement::RegisterClass();
  tests::CatalogueTab::RegisterClass();
  tests::TestScreenCanvas::RegisterClass();
  tests::TestScreenPanel::RegisterClass();
  tests::QuestionAnswerButton::RegisterClass();
  ui::ToastNotice::RegisterClass();
  flashcards::FlashCardsCanvas::RegisterClass();
  flashcards::HandyFlashCardsPanel::RegisterClass();
  video::VideoListCanvas::RegisterClass();
  video::PlaylistPanel::RegisterClass();

  // The content store reaches these screens through the one wiring of the app.
  static AppContentScreens screens;
  // Install gets a bare pointer, so the object is a function-local static: it outlives this call
  // and stays valid while the app runs. A second call passes the same address again, since a
  // static is constructed only once.
  content::ContentScreens::Install(&screens);
}

}  // namespace home
