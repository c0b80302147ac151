/*
 * Takes over the caller's shared pointer for each publication and appends it, so a null or
 * repeated one gets a place of its own.
 */
#include "home/PublicationsPanel.h"

#include <utility>

#include "engine/ClassRegistry.h"

namespace home {

void PublicationsPanel::CreatePublicationElement(
    std::shared_ptr<content::Publication> publication) {
  createdPublications.push_back(std::move(publication));
}

void PublicationsPanel::RegisterClass() {
  engine::ClassRegistry::Register<PublicationsPanel>("PublicationsPanel").Base<ui::UIPanel>();
}

}  // namespace home
