#pragma once
// ContentScreens: how the content store (JsonController, APIParser) tells the
// screens that list its records that items have arrived, and whether those
// screens exist yet.
//
// The screens belong to the subsystems above this one (the test catalogue,
// the flash card categories, the lecture screen, the other-apps screen), and
// this library must not depend on them. So the content store calls this
// interface, and the app installs the implementation that finds the screens'
// panels by class (home::AppContentScreens, installed by
// home::RegisterAppClasses). While none is installed, every call is dropped and
// no screen counts as loaded.
//
// Non-owning: whoever installs an implementation keeps it alive until
// Uninstall. Main thread only.

#include <memory>

#include "content/App.h"
#include "content/Publication.h"
#include "storage/TestUnit.h"
#include "storage/Topic.h"

namespace content {

class ContentScreens {
 public:
  virtual ~ContentScreens() = default;

  // TestListPanel.SpawnElement: a row of the free test list for `unit`.
  virtual void SpawnTestElement(const std::shared_ptr<storage::TestUnit>& unit) = 0;
  // Whether the flash card category screen (FlashCardsCanvas) is loaded.
  virtual bool IsFlashCardsScreenLoaded() = 0;
  // HandyFlashCardsPanel.CreateFlashcardElement: a category element for `topic`.
  virtual void CreateFlashcardElement(const std::shared_ptr<storage::Topic>& topic,
                                      bool isPersonal) = 0;
  // Whether the lecture screen (VideoListCanvas) is loaded.
  virtual bool IsLectureScreenLoaded() = 0;
  // PlaylistPanel.Lecture_FetchDone: every page of lectures has arrived.
  virtual void LectureFetchDone() = 0;
  // OtherAppsPanel.CreateAppElement: an element for one of the other apps.
  virtual void CreateAppElement(const std::shared_ptr<App>& app) = 0;
  // PublicationsPanel.CreatePublicationElement: an element for a publication.
  virtual void CreatePublicationElement(const std::shared_ptr<Publication>& publication) = 0;

  // `screens` replaces any implementation installed before.
  static void Install(ContentScreens* screens);
  static void Uninstall();
  // The installed implementation, or one that drops every call.
  static ContentScreens& Current();
};

}  // namespace content
