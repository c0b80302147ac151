#pragma once
// OtherAppsPanel: the list of the publisher's other apps on the other-apps
// screen. The content store hands it each app of a page as it arrives, in
// order (through content::ContentScreens). For now it keeps the apps it was
// handed; the elements, their pictures and the paging come with the screen.
// Found by class (ui::UIPanel::Find). Main thread only.

#include <memory>
#include <vector>

#include "content/App.h"
#include "ui/UIPanel.h"

namespace home {

class OtherAppsPanel : public ui::UIPanel {
 public:
  // The apps handed to CreateAppElement, in call order.
  std::vector<std::shared_ptr<content::App>> createdApps;

  // Adds one element for `app` at the end of the list.
  void CreateAppElement(std::shared_ptr<content::App> app);

  static void RegisterClass();
};

}  // namespace home
