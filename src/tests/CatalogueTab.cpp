/*
 * Switches a tab between two alternative looks and remembers the last choice; a look that resolves
 * to nothing is skipped, so a layout may supply just one of them.
 */
#include "tests/CatalogueTab.h"

#include "engine/ClassRegistry.h"

namespace tests {

void CatalogueTab::Mark(bool selected) {
  selected_ = selected;
  if (engine::GameObject* look = selectedLook.get()) look->SetActive(selected);
  if (engine::GameObject* look = plainLook.get()) look->SetActive(!selected);
}

void CatalogueTab::RegisterClass() {
  engine::ClassRegistry::Register<CatalogueTab>("CatalogueTab")
      .Field("selectedLook", &CatalogueTab::selectedLook)
      .Field("plainLook", &CatalogueTab::plainLook)
      .Method("Mark", &CatalogueTab::Mark);
}

}  // namespace tests
