#pragma once
// AppContentScreens: the app's screens as the content store reaches them.
// Each call finds the panel that lists the content by its class
// (ui::UIPanel::Find: the panel its screen registered, else an active one in
// the scene) and hands it the item; whether a screen is loaded is
// ui::UICanvas::IsLoaded of its class. A call for a panel that is not there
// is dropped with a warning line.
//
// The content library cannot name these screens (they sit above it), so it
// calls content::ContentScreens and RegisterAppClasses installs one
// AppContentScreens for the whole process. Main thread only.

#include <memory>

#include "content/ContentScreens.h"

namespace home {

class AppContentScreens final : public content::ContentScreens {
 public:
  void SpawnTestElement(const std::shared_ptr<storage::TestUnit>& unit) override;
  bool IsFlashCardsScreenLoaded() override;
  void CreateFlashcardElement(const std::shared_ptr<storage::Topic>& topic,
                              bool isPersonal) override;
  bool IsLectureScreenLoaded() override;
  void LectureFetchDone() override;
  void CreateAppElement(const std::shared_ptr<content::App>& app) override;
  void CreatePublicationElement(const std::shared_ptr<content::Publication>& publication) override;
};

}  // namespace home
