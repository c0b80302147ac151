/*
 * Passes the content store's calls on to whichever panel or screen of the app is there at that
 * moment. Nothing is cached: each call looks its target up anew by class, so panels may come and
 * go between calls. Item calls go through PanelFor, which logs a miss, while the two loaded checks
 * ask ui::UICanvas directly and log nothing.
 */
#include "home/AppContentScreens.h"

#include <string>

#include "engine/Log.h"
#include "flashcards/FlashCardsCanvas.h"
#include "flashcards/HandyFlashCardsPanel.h"
#include "home/OtherAppsPanel.h"
#include "home/PublicationsPanel.h"
#include "tests/TestListPanel.h"
#include "ui/UICanvas.h"
#include "ui/UIPanel.h"
#include "video/PlaylistPanel.h"
#include "video/VideoListCanvas.h"

namespace home {
namespace {

// The panel of class T, or none (with a warning naming what was dropped).
template <class T>
T* PanelFor(const char* panel, const char* call) {
  // The lookup goes by T alone; `panel` and `call` are only text for the log, so a renamed class
  // or method needs its string changed by hand.
  T* found = ui::UIPanel::Find<T>();
  // With no test list present, for example, the line reads "no TestListPanel: SpawnElement
  // dropped". The item is not queued for later.
  if (found == nullptr) engine::Log::Warning(std::string("no ") + panel + ": " + call + " dropped");
  return found;
}

}  // namespace

void AppContentScreens::SpawnTestElement(const std::shared_ptr<storage::TestUnit>& unit) {
  if (auto* panel = PanelFor<tests::TestListPanel>("TestListPanel", "SpawnElement"))
    panel->SpawnElement(unit);
}

bool AppContentScreens::IsFlashCardsScreenLoaded() {
  return ui::UICanvas::IsLoaded<flashcards::FlashCardsCanvas>();
}

void AppContentScreens::CreateFlashcardElement(const std::shared_ptr<storage::Topic>& topic,
                                               bool isPersonal) {
  if (auto* panel = PanelFor<flashcards::HandyFlashCardsPanel>("HandyFlashCardsPanel",
                                                               "CreateFlashcardElement"))
    panel->CreateFlashcardElement(topic, isPersonal);
}

bool AppContentScreens::IsLectureScreenLoaded() {
  return ui::UICanvas::IsLoaded<video::VideoListCanvas>();
}

void AppContentScreens::LectureFetchDone() {
  if (auto* panel = PanelFor<video::PlaylistPanel>("PlaylistPanel", "Lecture_FetchDone"))
    panel->Lecture_FetchDone();
}

void AppContentScreens::CreateAppElement(const std::shared_ptr<content::App>& app) {
  if (auto* panel = PanelFor<OtherAppsPanel>("OtherAppsPanel", "CreateAppElement"))
    panel->CreateAppElement(app);
}

void AppContentScreens::CreatePublicationElement(
    const std::shared_ptr<content::Publication>& publication) {
  if (auto* panel = PanelFor<PublicationsPanel>("PublicationsPanel", "CreatePublicationElement"))
    panel->CreatePublicationElement(publication);
}

}  // namespace home
