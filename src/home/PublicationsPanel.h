#pragma once
// PublicationsPanel: the list of the publisher's publications on the
// other-apps screen. The content store hands it each publication of a page as
// it arrives, in order (through content::ContentScreens). For now it keeps
// the publications it was handed; the elements, their pictures and the
// paging come with the screen. Found by class (ui::UIPanel::Find).
// Main thread only.

#include <memory>
#include <vector>

#include "content/Publication.h"
#include "ui/UIPanel.h"

namespace home {

class PublicationsPanel : public ui::UIPanel {
 public:
  // The publications handed to CreatePublicationElement, in call order.
  std::vector<std::shared_ptr<content::Publication>> createdPublications;

  // Adds one element for `publication` at the end of the list.
  void CreatePublicationElement(std::shared_ptr<content::Publication> publication);

  static void RegisterClass();
};

}  // namespace home
